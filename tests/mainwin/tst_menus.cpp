// The menus and the toolbar of the main window: rights per profile, items whose
// window is not built, the windows each built item opens with its parameters, the
// on-line guards, the toolbar's silent refusal, the help and web items.
#include "FixturaPrincipal.h"
#include "frmConfig_Reportes.h"
#include "DescriptoresCatalogos.h"
#include "Mantenimiento.h"
#include "MensajesGuionados.h"
#include "Principal.h"
#include "frmSplash.h"
#include "VentanaAyuda.h"
#include "VentanasPrincipal.h"
#include "frmMain.h"
#include "frmCitas.h"
#include "frmUsuarios.h"
#include "VentanaPrueba.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>

using namespace vk;
using namespace vk::prueba;

namespace {

// The main window of a session, started with the what's-new window already seen.
std::unique_ptr<frmMain> iniciar()
{
    // The flag is stored in the database, so abrirBase must come before this helper, and the flag
    // before MDIForm_Load. Callers also create their MensajesGuionados first, so that boxes raised
    // during the load are recorded.
    fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true});
    auto w = std::make_unique<frmMain>();
    w->MDIForm_Load();
    return w;
}

bool habilitado(frmMain& w, const char* control)
{
    // A name the window does not know yields false just as a disabled item does; the warning in
    // the test log tells the two apart.
    QAction* a = w.accion(QString::fromLatin1(control));
    if (!a)
        qWarning("No existe el elemento %s", control);
    return a && a->isEnabled();
}

// Every item under a menu, submenus first walked in menu order.
void itemsBajo(QMenu* m, QList<QAction*>& l)
{
    // Only leaves reach the list: separators are skipped and a submenu's own action is replaced by
    // its contents. A menu with A, a submenu of B and C, then D gives A, B, C, D. Items are
    // appended, so the caller passes an empty list.
    for (QAction* a : m->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            itemsBajo(a->menu(), l);
        else
            l.append(a);
    }
}

// Keeps in `longitud` the length of the code box of each window shown (-1 when it has none).
void medirCodigo(VentanasVistas& vistas, int& longitud)
{
    // The lambda keeps a reference, so the caller's int must live as long as windows are shown.
    // Each window overwrites the value, which makes it the length of the latest one. This also
    // takes the recorder's single alMostrar slot, so a test that needs its own callback cannot use
    // this helper as well.
    vistas.alMostrar = [&longitud](QDialog& d) {
        auto* cod = d.findChild<QLineEdit*>(QStringLiteral("txtCod"));
        longitud = cod ? cod->maxLength() : -1;
    };
}

}  // namespace

// Each test opens its own database, session, message script and main window, in that order. The
// globals gOpcionMenu, gTipoExportacion and gTipoReporte outlive a test, so a test that must prove
// an item left one alone writes a known value there first.
class TstMenus : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before each data row, not just once per function, so a row does not
    // inherit limits from the row before it.
    void init() { borrarLimites(); }
    void cleanupTestCase() { gConexion.cerrar(); }

    // A profile sees the items it may open; headers follow their items.
    void derechos_perfil()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        // The profile covers three states of a right: granted (mnuTiposID, mnuSegProc), a row that
        // denies it (mnuEtnias), and no row at all, which is the case of mnuTiposUsr, mnuSegUsr
        // and mnuReKardex below. The last two states must both end in a disabled item.
        QVERIFY(perfilConDerechos(QStringLiteral("09"), {{QStringLiteral("mnuTiposID"), true},
                                                         {QStringLiteral("mnuEtnias"), false},
                                                         {QStringLiteral("mnuSegProc"), true}}));
        sesion(QStringLiteral("LUIS"), QStringLiteral("09"));
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        auto w = iniciar();

        QVERIFY(habilitado(*w, "mnuTiposID"));
        QVERIFY(!habilitado(*w, "mnuEtnias"));  // a row whose right to open is false
        QVERIFY(!habilitado(*w, "mnuTiposUsr"));
        QVERIFY(habilitado(*w, "mnuSegProc"));
        QVERIFY(!habilitado(*w, "mnuSegUsr"));
        QVERIFY(!habilitado(*w, "mnuReKardex"));
        // A submenu is enabled by any of its items; the menu bar's menus always are.
        QVERIFY(habilitado(*w, "mnuUsuVac"));
        QVERIFY(habilitado(*w, "mnuSeguri"));
        // Neither of the two granted items lies under mnuUbicacion or mnuDepura, so these submenus
        // have nothing to offer and are disabled with their contents.
        QVERIFY(!habilitado(*w, "mnuUbicacion"));
        QVERIFY(!habilitado(*w, "mnuDepura"));
        QVERIFY(habilitado(*w, "mnuTablas"));
        QVERIFY(habilitado(*w, "mnuUtiles"));
        // Help stays for every profile.
        QVERIFY(habilitado(*w, "mnuAcerca"));
        QVERIFY(habilitado(*w, "mnuConteIndi"));

        // A disabled item does not run.
        QVERIFY(!w->ejecutarItem(QStringLiteral("mnuEtnias")));
        QVERIFY(vistas.vistas.isEmpty());
        QVERIFY(w->ejecutarItem(QStringLiteral("mnuTiposID")));
        QCOMPARE(vistas.clases(), QStringList{QStringLiteral("frmVarias_Tablas")});
        // The messages were not cleared after the start, so this covers the start too: a profile
        // with some rights gets no box there, unlike the one in perfil_sin_procesos, and the
        // refused item stayed silent.
        QVERIFY(mensajes.vistos().isEmpty());
    }

    void perfil_sin_procesos()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        // An empty list of rights creates a profile without a single process, which is what brings
        // up the box at the start.
        QVERIFY(perfilConDerechos(QStringLiteral("08"), {}));
        sesion(QStringLiteral("LUIS"), QStringLiteral("08"));
        MensajesGuionados mensajes;
        auto w = iniciar();
        // The box is raised while the main window loads, so the script must exist before iniciar
        // and must not be cleared before this check.
        QVERIFY(mensajes.vio(QStringLiteral("El perfil del usuario actual no tiene procesos definidos. \n"
                                            " Contactese con el administrador del sistema.")));
        QVERIFY(!habilitado(*w, "mnuTiposID"));
        QVERIFY(!habilitado(*w, "mnuUsuVac"));
        // Help and the update item do not depend on the profile, so they remain usable even
        // without any process.
        QVERIFY(habilitado(*w, "mnuAcerca"));
        QVERIFY(habilitado(*w, "mnuActualizacion"));
    }

    // The superuser gets every item whose window is built, and none other.
    void superusuario_solo_lo_construido()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        auto w = iniciar();
        // The walk follows the table the menu is described by, so an item added there is tested
        // without a change here. Headers and separators open no window of their own and are passed
        // over.
        for (const ItemMenu& it : itemsMenuPrincipal()) {
            if (it.esMenu || it.esSeparador())
                continue;
            QAction* a = w->accion(it.control);
            QVERIFY2(a, qPrintable(it.control));
            // An equality rather than a plain check, so it fails both ways: for an enabled item
            // whose window is not built and for a built one left disabled.
            QVERIFY2(a->isEnabled() == itemDisponible(it), qPrintable(it.control));
            // QAction keeps the ampersand of the mnemonic in its text, so the caption must match
            // with it, as in "&Cierre de Mes".
            QCOMPARE(a->text(), it.caption);
        }
        QVERIFY(habilitado(*w, "mnuUsu"));          // the vaccination window
        QCOMPARE(w->accion(QStringLiteral("mnuUsu"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
        // The button is tested as a pointer first. A failed QVERIFY returns from the test, so a
        // missing button is reported here instead of being dereferenced on the next line.
        QVERIFY(w->botonBarra(1));
        QCOMPARE(w->botonBarra(1)->text(), QStringLiteral("Vacunación"));
        QVERIFY(w->botonBarra(1)->isEnabled());
        QVERIFY(habilitado(*w, "mnuProg"));         // population and programming
        QCOMPARE(w->accion(QStringLiteral("mnuProg"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY(habilitado(*w, "mnuActCob"));
        // The population and programming reports, each with an official and an affiliated variant;
        // c is given as the message so that a failure names the item.
        for (const char* c : {"mnuPobl", "mnuPobla_Afi", "mnuProgra", "mnuProgAfil", "mnuMpiosSinPobOfi",
                              "mnuMpiosSinPobAfi", "mnuMpiosSinProgOfi", "mnuMpiosSinProgAfi"})
            QVERIFY2(habilitado(*w, c), c);
        QVERIFY(habilitado(*w, "mnuDeptos"));       // the geography window
        QVERIFY(habilitado(*w, "mnuCompactar"));
        QVERIFY(habilitado(*w, "mnuEliTempo"));
        QVERIFY(habilitado(*w, "mnuVac"));          // the report window
        QCOMPARE(w->accion(QStringLiteral("mnuKard"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        // The month closing, from its item and from toolbar button 5.
        QVERIFY(habilitado(*w, "mnuCierreMes"));
        QCOMPARE(w->accion(QStringLiteral("mnuCierreMes"))->text(), QStringLiteral("&Cierre de Mes"));
        QCOMPARE(w->accion(QStringLiteral("mnuCierreMes"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        QVERIFY(w->botonBarra(5));
        QCOMPARE(w->botonBarra(5)->text(), QStringLiteral("Cierre de Mes"));
        QVERIFY(w->botonBarra(5)->isEnabled());
        // The monthly summaries, from their item and from toolbar button 2.
        QVERIFY(habilitado(*w, "mnuDiario"));
        QCOMPARE(w->accion(QStringLiteral("mnuDiario"))->text(), QStringLiteral("&Resúmenes mensuales"));
        QCOMPARE(w->accion(QStringLiteral("mnuDiario"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QVERIFY(w->botonBarra(2));
        QCOMPARE(w->botonBarra(2)->text(), QStringLiteral("Resúmen mensual"));
        QVERIFY(w->botonBarra(2)->isEnabled());
        // The kardex and its recalculation are built.
        QVERIFY(habilitado(*w, "mnuKard"));
        QVERIFY(habilitado(*w, "mnuReKardex"));
        QVERIFY(w->botonBarra(4));
        QCOMPARE(w->botonBarra(4)->text(), QStringLiteral("Kárdex"));
        QVERIFY(w->botonBarra(4)->isEnabled());
        // The annex import and the annex inconsistency reports are built.
        QVERIFY(habilitado(*w, "mnuImportarAnexo2"));
        QVERIFY(habilitado(*w, "mnuRepA2"));
    }

    // The recalculation opens after its warning, and not when the warning is declined.
    void recalcular_kardex_data()
    {
        QTest::addColumn<bool>("acepta");
        QTest::newRow("acepta") << true;
        QTest::newRow("declina") << false;
    }
    void recalcular_kardex()
    {
        QFETCH(bool, acepta);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        auto w = iniciar();
        // Boxes from the start are dropped so that the last one can only belong to the item. The
        // answer has to be queued before the item runs, since the question is asked and answered
        // inside ejecutarItem.
        mensajes.limpiar();
        mensajes.responder(acepta ? Respuesta::Si : Respuesta::No);
        w->ejecutarItem(QStringLiteral("mnuReKardex"));
        QVERIFY(mensajes.ultimo());
        QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("CUIDADO"));
        // The window list decides the outcome: one recalculation window after Sí, an empty list
        // after No. The warning itself is expected in both rows.
        QCOMPARE(vistas.clases(), acepta ? QStringList{QStringLiteral("frmRecalcularKardex")} : QStringList{});
    }

    // The batch corrections of the registry: their items open their windows; the
    // applied-dose recount comes after the kardex recount.
    void correcciones()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        auto w = iniciar();
        // Four items are checked for being enabled, but only the recount is run from the menu; the
        // batch window of mnuActEDA is reached below through the hook of the login.
        for (const char* c : {"mnuActEDA", "mnuDepDupli", "mnuCorregirFechasVac", "mnuRecalDosis"})
            QVERIFY2(habilitado(*w, c), c);
        QCOMPARE(w->accion(QStringLiteral("mnuRecalDosis"))->text(), QStringLiteral("Recalcular &Dosis aplicadas"));
        w->ejecutarItem(QStringLiteral("mnuRecalDosis"));
        QCOMPARE(vistas.clases(), QStringList{QStringLiteral("frmRecalcularDosisAplicadas")});
        // The login's monthly offer opens the batch window.
        InstalarVentanaPrincipal();
        // InstalarVentanaPrincipal fills this hook, and the login can then open the window without
        // going through the menu. It is tested before the call so that an unfilled hook ends as a
        // failed check.
        QVERIFY(ventanasLogin().actualizarEdadesEsquemas);
        ventanasLogin().actualizarEdadesEsquemas(w.get());
        // last() and not the whole list, because the recount window opened above is still
        // recorded.
        QCOMPARE(vistas.clases().last(), QStringLiteral("frmActualiEdadesEsquemas"));
    }

    // Walks the catalogue menu: every item of a catalogue that has a descriptor
    // opens its window with the descriptor's caption, sizes and option.
    void recorrido_tablas()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        int longitudCodigo = -1;
        medirCodigo(vistas, longitudCodigo);
        auto w = iniciar();
        QList<QAction*> items;
        // Submenus are already flattened here, so each action in the list stands for one window.
        itemsBajo(w->menu(QStringLiteral("mnuTablas")), items);
        QVERIFY(!items.isEmpty());
        int abiertas = 0;
        for (QAction* a : items) {
            const EntradaCatalogo* e = buscarDescriptorCatalogo(a->objectName());
            const ItemMenu* it = buscarItemMenu(a->objectName());
            QVERIFY(it);
            // The session is a superuser's, so rights cannot be the reason for a disabled item.
            // The only accepted one is that its window is not available.
            if (!a->isEnabled()) {
                QVERIFY2(!itemDisponible(*it), qPrintable(a->objectName()));
                continue;
            }
            vistas.vistas.clear();
            // A marker that no item is expected to write. An item that declares an opcionMenu must
            // replace it, and one that declares none must leave "otra" in place, which is what
            // value_or expects below.
            gOpcionMenu = QStringLiteral("otra");
            // Triggering the action takes the path of a real click, while other tests call
            // ejecutarItem directly.
            a->trigger();
            // The record was emptied for this item, so one entry means that the click opened one
            // window and no second one.
            QVERIFY2(vistas.vistas.size() == 1, qPrintable(a->objectName()));
            ++abiertas;
            const VentanasVistas::Vista& v = vistas.vistas.first();
            QCOMPARE(v.clase, it->ventana);
            QCOMPARE(v.opcion, it->parametros.opcionMenu.value_or(QStringLiteral("otra")));
            // Some items of this menu open windows that have no catalogue descriptor. For them the
            // class and the option are all that can be compared.
            if (!e)
                continue;
            // The option is written down twice, in the menu table and in the descriptor. Together
            // with the check above, this keeps the two in agreement.
            QCOMPARE(v.opcion, e->opcionMenu);
            // What can be compared depends on the kind of window: caption and code length for the
            // simple tables and for the geography, the caption alone for the association tables.
            if (e->ventana == VentanaCatalogo::VariasTablas || e->ventana == VentanaCatalogo::TablasSN) {
                QCOMPARE(v.titulo, e->tabla.titulo);
                QCOMPARE(longitudCodigo, e->tabla.longCod);
            } else if (e->ventana == VentanaCatalogo::AsociacionTablas) {
                QCOMPARE(v.titulo, e->asociacion.titulo);
            } else if (e->ventana == VentanaCatalogo::UbicacionGeografica) {
                QCOMPARE(v.titulo, e->geografia.titulo);
                QCOMPARE(longitudCodigo, e->geografia.longCod);
            }
        }
        // Every catalogue with a descriptor under "&Tablas" is reachable.
        for (const EntradaCatalogo& e : descriptoresCatalogos())
            if (buscarItemMenu(e.control))
                QVERIFY2(w->accion(e.control)->isEnabled(), qPrintable(e.control));
        // If all the items were disabled the loop above would pass without opening a window, so at
        // least one must have opened.
        QVERIFY(abiertas > 0);
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // Windows of the other menus, with the caption and option they are given.
    void ventanas_construidas_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("clase");
        // "anterior" is the value the test puts in gOpcionMenu before running the item. A row that
        // expects it states that the item leaves the option alone; other rows name the value the
        // item writes.
        QTest::addColumn<QString>("opcion");
        QTest::newRow("perfiles") << "mnuSegPerfiles" << "frmVarias_Tablas" << "mnuSegPerfiles";
        QTest::newRow("procesos") << "mnuSegProc" << "frmProcesos" << "mnuSegProc";
        QTest::newRow("usuarios del sistema") << "mnuSegUsr" << "frmAdmonusrs" << "mnuSegUsr";
        QTest::newRow("contraseña") << "mnuCambiarClave" << "frmCambiarContrasena" << "anterior";
        QTest::newRow("transacciones") << "mnuTransac" << "frmTransacciones" << "mnuTransac";
        QTest::newRow("cambios de identificación") << "mnuCamID" << "frmCambiosID" << "anterior";
        QTest::newRow("acerca de") << "mnuAcerca" << "frmAbout" << "anterior";
        QTest::newRow("novedades") << "mnuLoNuevo" << "frmLoNuevo" << "anterior";
        QTest::newRow("cómo actualizar") << "mnuActVer" << "frmComoActVersion" << "anterior";
        QTest::newRow("cierre de mes") << "mnuCierreMes" << "frmCierreMes" << "mnuCierreMes";
        QTest::newRow("copia de aplicaciones") << "mnuCopiaAplic" << "frmCopiaAplicaciones" << "anterior";
        QTest::newRow("población y programación") << "mnuProg" << "frmProgramacion" << "mnuProg";
        QTest::newRow("series cronológicas") << "mnuActCob" << "frmCoberturas" << "mnuActCob";
        // Eight items share the class frmReportesProgramacion, so this column cannot tell them
        // apart. The table `reportes` in the test does it by number and caption.
        QTest::newRow("reporte de población oficial") << "mnuPobl" << "frmReportesProgramacion" << "anterior";
        QTest::newRow("reporte de población afiliada") << "mnuPobla_Afi" << "frmReportesProgramacion" << "anterior";
        QTest::newRow("reporte de programación oficial") << "mnuProgra" << "frmReportesProgramacion" << "anterior";
        QTest::newRow("reporte de programación afiliada") << "mnuProgAfil" << "frmReportesProgramacion" << "anterior";
        QTest::newRow("municipios sin población oficial") << "mnuMpiosSinPobOfi" << "frmReportesProgramacion"
                                                          << "anterior";
        QTest::newRow("municipios sin población afiliada") << "mnuMpiosSinPobAfi" << "frmReportesProgramacion"
                                                           << "anterior";
        QTest::newRow("municipios sin programación oficial") << "mnuMpiosSinProgOfi" << "frmReportesProgramacion"
                                                             << "anterior";
        QTest::newRow("municipios sin programación afiliada") << "mnuMpiosSinProgAfi" << "frmReportesProgramacion"
                                                              << "anterior";
        QTest::newRow("kárdex") << "mnuKard" << "frmInsumos" << "mnuKard";
        QTest::newRow("regiones") << "mnuRegiones" << "frmRegiones" << "mnuRegiones";
        QTest::newRow("departamentos") << "mnuDeptos" << "frmUbicacionGeografica" << "mnuDeptos";
        QTest::newRow("subregiones") << "mnuSubReg" << "frmUbicacionGeografica" << "mnuSubReg";
        QTest::newRow("municipios") << "mnuMpios" << "frmUbicacionGeografica" << "mnuMpios";
        QTest::newRow("localidades") << "mnuLocali" << "frmLocalidades" << "mnuLocali";
        QTest::newRow("áreas") << "mnuAreas" << "frmUbicacionGeografica" << "mnuAreas";
        QTest::newRow("administradoras") << "mnuEPS" << "frmEPS" << "mnuEPS";
        // The option differs from the control in the case of its letters. QCOMPARE distinguishes
        // case, so mnuIps must stay as it is here.
        QTest::newRow("instituciones") << "mnuIPS" << "frmIPS" << "mnuIps";
        QTest::newRow("vacunadores") << "mnuVacunadores" << "frmVacunadores" << "mnuVacunadores";
        QTest::newRow("cantidades mínimas") << "mnuCantMinJer" << "frmCantiMinXIPS" << "mnuCantMinJer";
        QTest::newRow("resúmenes mensuales") << "mnuDiario" << "frmResumenMensual" << "mnuDiario";
        QTest::newRow("auditoría de resúmenes") << "mnuAuditoria" << "frmAuditoriaResumenes" << "anterior";
        QTest::newRow("ajuste de rips") << "mnuAjustesRips" << "frmAjusteRips" << "anterior";
        // mnuHomCod and mnuCamMas open the same class in two modes; the test separates them by the
        // caption of the window.
        QTest::newRow("homologar códigos") << "mnuHomCod" << "frmCambiarDatosAdmin" << "anterior";
        QTest::newRow("cambio masivo") << "mnuCamMas" << "frmCambiarDatosAdmin" << "anterior";
        QTest::newRow("exportar rips") << "mnuexporrips" << "frmRips_exportar" << "anterior";
        QTest::newRow("exportar red de frío") << "mnuExpRF" << "frmRips_exportar" << "anterior";
        QTest::newRow("exportar prestadores") << "mnuExpIPS" << "frmRips_exportar" << "anterior";
        QTest::newRow("exportar insumos") << "mnuExpMI" << "frmRips_exportar" << "anterior";
        // these two ask first: answered yes here, declined in exportacion_declinada
        QTest::newRow("exportar resúmenes") << "mnuRM" << "frmRips_exportar" << "anterior";
        QTest::newRow("exportar resúmenes redurevaz") << "mnuExpResP1" << "frmRips_exportar" << "anterior";
    }
    void ventanas_construidas()
    {
        QFETCH(QString, control);
        QFETCH(QString, clase);
        QFETCH(QString, opcion);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("01")));
        // An ordinary account with superuser rights: all the built items are enabled, and
        // mnuCambiarClave still works, which it would not for SUPVTRQ92, as
        // contrasena_cuentas_incorporadas shows.
        sesion(QStringLiteral("ANA"), QStringLiteral("01"), true);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        int longitudCodigo = -1;
        medirCodigo(vistas, longitudCodigo);
        auto w = iniciar();
        gOpcionMenu = QStringLiteral("anterior");
        const ItemMenu* item = buscarItemMenu(control);
        QVERIFY(item);
        const bool pregunta = item->pregunta.has_value();
        mensajes.limpiar();
        // An answer is queued only for items that ask.
        if (pregunta)
            mensajes.responder(Respuesta::Si);
        QVERIFY(w->ejecutarItem(control));
        if (pregunta) {
            QVERIFY(!mensajes.vistos().isEmpty());
            // The question must be the first box, with the text of the menu table. Its wording is
            // therefore not repeated here.
            QCOMPARE(mensajes.vistos().first().texto, item->pregunta->texto);
        }
        QCOMPARE(vistas.clases(), QStringList{clase});
        QCOMPARE(vistas.vistas.first().opcion, opcion);
        // The homologation window opens in the mode of its item.
        if (control == QLatin1String("mnuHomCod"))
            QCOMPARE(vistas.vistas.first().titulo, QStringLiteral("Homologar Códigos"));
        if (control == QLatin1String("mnuCamMas"))
            QCOMPARE(vistas.vistas.first().titulo, QStringLiteral("Cambio masivo en datos de usuarios"));
        // The periodic exports open one window in the mode of their item.
        const QHash<QString, QPair<QString, QString>> exportaciones{
            {QStringLiteral("mnuexporrips"), {QStringLiteral("RIPS"), QStringLiteral("Exportación de RIPS")}},
            {QStringLiteral("mnuExpRF"), {QStringLiteral("RED FRIO"), QStringLiteral("Exportación de Red de frío")}},
            {QStringLiteral("mnuExpIPS"), {QStringLiteral("IPS"), QStringLiteral("Exportación de Prestadoras")}},
            {QStringLiteral("mnuExpMI"),
             {QStringLiteral("INSUMOS"), QStringLiteral("Exportación de Movimiento de insumos")}},
            {QStringLiteral("mnuRM"), {QStringLiteral("RESUMEN"), QStringLiteral("Exportación de Resumenes mensuales ")}},
            {QStringLiteral("mnuExpResP1"),
             {QStringLiteral("RESUMEN_REDUREVAZ"), QStringLiteral("Exportación de Resúmenes REDUREVAZ ")}},
        };
        // The six exports open one class, so the mode in gTipoExportacion and the caption are what
        // prove the right item ran: mnuExpRF must give "RED FRIO". Two of the captions end in a
        // space, and the comparison is exact.
        if (exportaciones.contains(control)) {
            QCOMPARE(gTipoExportacion, exportaciones[control].first);
            QCOMPARE(vistas.vistas.first().titulo, exportaciones[control].second);
        }
        if (control == QLatin1String("mnuSegPerfiles")) {
            QCOMPARE(vistas.vistas.first().titulo, QStringLiteral("Perfiles de acceso"));
            // Measured by medirCodigo when the window was shown; profile codes such as "01" must
            // fit in a box of three characters.
            QCOMPARE(longitudCodigo, 3);
        }
        // The population and programming reports open their own window with their id and caption.
        const QHash<QString, QPair<int, QString>> reportes{
            {QStringLiteral("mnuPobl"), {71, QStringLiteral("Reporte de Poblacion oficial")}},
            {QStringLiteral("mnuPobla_Afi"), {72, QStringLiteral("Reporte de Poblacion afiliada")}},
            {QStringLiteral("mnuProgra"), {73, QStringLiteral("Reporte de Programación oficial")}},
            {QStringLiteral("mnuProgAfil"), {74, QStringLiteral("Reporte de Programación afiliada")}},
            {QStringLiteral("mnuMpiosSinPobOfi"), {75, QStringLiteral("Reporte de Municipios sin poblacion oficial")}},
            {QStringLiteral("mnuMpiosSinPobAfi"), {76, QStringLiteral("Reporte de Municipios sin poblacion afiliada")}},
            {QStringLiteral("mnuMpiosSinProgOfi"),
             {77, QStringLiteral("Reporte de Municipios sin programación oficial")}},
            {QStringLiteral("mnuMpiosSinProgAfi"),
             {78, QStringLiteral("Reporte de Municipios sin programación afiliada")}},
        };
        // All eight items open the same window, so the number and the caption identify the report.
        // For example, mnuProgra must leave 73 in gTipoReporte and show "Reporte de Programación
        // oficial".
        if (reportes.contains(control)) {
            QCOMPARE(gTipoReporte, reportes[control].first);
            QCOMPARE(vistas.vistas.first().titulo, reportes[control].second);
        }
    }

    // The two summary exports that ask first open nothing when declined, and
    // leave the export mode as it was.
    void exportacion_declinada_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("resúmenes") << "mnuRM";
        QTest::newRow("resúmenes redurevaz") << "mnuExpResP1";
    }
    void exportacion_declinada()
    {
        QFETCH(QString, control);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("01")));
        sesion(QStringLiteral("ANA"), QStringLiteral("01"), true);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        auto w = iniciar();
        // Makes sure that the missing window below comes from the answer No and not from a
        // disabled item.
        QVERIFY(habilitado(*w, qPrintable(control)));
        // A mode that belongs to neither item: mnuRM would write "RESUMEN" and mnuExpResP1
        // "RESUMEN_REDUREVAZ". If the mode were set before the question, the last comparison would
        // catch it.
        gTipoExportacion = QStringLiteral("RIPS");
        mensajes.limpiar();
        mensajes.responder(Respuesta::No);
        w->ejecutarItem(control);
        // One box only: the question. Declining it must not bring a further message.
        QCOMPARE(mensajes.vistos().size(), 1);
        QCOMPARE(vistas.clases(), QStringList{});
        QCOMPARE(gTipoExportacion, QStringLiteral("RIPS"));
    }

    // Every report item and toolbar buttons 7, 8 and 10 open the report window
    // with their number and caption; the completed-schedules summary asks first.
    void ventana_reportes()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        QList<int> numeros;
        vistas.alMostrar = [&](QDialog& d) {
            // The number is read while the window is being shown. A dialog of another class adds
            // nothing, so the list would come out empty and the comparison below would fail.
            if (auto* r = qobject_cast<frmConfig_Reportes*>(&d))
                numeros << r->numero();
        };
        auto w = iniciar();
        int vistos = 0;
        for (const ItemMenu& it : itemsMenuPrincipal()) {
            // Selects the report items from the menu table by the class of their window, so a new
            // report is covered as soon as it is listed there.
            if (it.ventana != QLatin1String("frmConfig_Reportes") || it.esMenu)
                continue;
            QVERIFY2(habilitado(*w, qPrintable(it.control)), qPrintable(it.control));
            vistas.vistas.clear();
            numeros.clear();
            mensajes.limpiar();
            if (it.pregunta)
                mensajes.responder(Respuesta::Si);
            if (it.trabajo == Trabajo::EsquemasAdecuados)
                continue;  // the adequate-schedule job runs before its window
            QVERIFY2(w->ejecutarItem(it.control), qPrintable(it.control));
            QCOMPARE(vistas.clases(), QStringList{QStringLiteral("frmConfig_Reportes")});
            QCOMPARE(vistas.vistas.first().titulo, *it.tituloVentana);
            // The caption and the report number are optional fields of the menu table and are
            // dereferenced without a test. An item that opens the report window must fill in both.
            const int n = *it.parametros.tipoReporte;
            // The window's own number equals the one in the menu table, with one exception: 11 in
            // the table appears as 111 in the window. An item with 13 must show 13.
            QCOMPARE(numeros, QList<int>{n == 11 ? 111 : n});
            QCOMPARE(mensajes.vistos().size(), it.pregunta ? 1 : 0);
            ++vistos;
        }
        // Keeps the loop from passing on a table with few or no report items. Items skipped above
        // for their job do not count towards the 25.
        QVERIFY(vistos >= 25);
        for (int b : {7, 8, 10})
            QVERIFY2(w->botonBarra(b)->isEnabled(), qPrintable(QString::number(b)));
        vistas.vistas.clear();
        numeros.clear();
        w->botonBarra(7)->trigger();
        // value(0) gives an empty entry if nothing opened, so the failure shows up as a wrong
        // caption instead of an access outside the list. The spaces around the caption belong to
        // it.
        QCOMPARE(vistas.vistas.value(0).titulo, QStringLiteral(" Coberturas por vacuna "));
        QCOMPARE(numeros, QList<int>{13});
        vistas.vistas.clear();
        numeros.clear();
        w->botonBarra(10)->trigger();
        QCOMPARE(vistas.vistas.value(0).titulo, QStringLiteral("Coberturas programáticas"));
        // Button 10 leads to report 81, as button 7 led to 13. Button 8 is only checked for being
        // enabled.
        QCOMPARE(numeros, QList<int>{81});
    }

    // The window list leaves the institutions window behind the appointments
    // window's "..." and the vaccinators window behind the vaccination window's.
    void abridores_en_otras_ventanas()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        // No main window is built in this test. The factory and the opener are looked up directly,
        // and the appointments window then shows the effect: its button is enabled.
        QVERIFY(fabricaVentana(QStringLiteral("frmIPS")));
        QVERIFY(hayAbridorVacunacion(Companera::Vacunadores));
        // Declared before the window that is built on it, so that it is destroyed after it.
        RegistroVacunacionActual registro;
        frmCitas citas(registro);
        QVERIFY(citas.findChild<QPushButton*>(QStringLiteral("cmdIPS"))->isEnabled());
    }

    // The two built-in accounts cannot change their password from the menu.
    void contrasena_cuentas_incorporadas_data()
    {
        QTest::addColumn<QString>("usuario");
        // The second row is not a superuser and is refused as well, which shows that the account
        // name decides and not the superuser flag.
        QTest::addColumn<bool>("super");
        QTest::newRow("superusuario") << "SUPVTRQ92" << true;
        QTest::newRow("cuenta de la institución") << "QMTLNE58" << false;
    }
    void contrasena_cuentas_incorporadas()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, super);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        // A profile that opens the item, so that only the account decides.
        QVERIFY(perfilConDerechos(QStringLiteral("09"), {{QStringLiteral("mnuCambiarClave"), true}}));
        sesion(usuario, QStringLiteral("09"), super);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        auto w = iniciar();
        mensajes.limpiar();
        QVERIFY(habilitado(*w, "mnuCambiarClave"));
        // The item is enabled and yet ejecutarItem returns false: this refusal happens when the
        // item runs. Unlike a missing right, it is announced with a box of the critical kind.
        QVERIFY(w->ejecutarItem(QStringLiteral("mnuCambiarClave")) == false);
        QVERIFY(vistas.vistas.isEmpty());
        QVERIFY(mensajes.ultimo());
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Opcion no valida para este perfil"));
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
    }

    // Toolbar: every click tests the right to open, and a refusal is silent.
    void barra_derechos_data()
    {
        QTest::addColumn<int>("derecho");  // -1 no row, 0 row without the right, 1 with it, 2 superuser
        QTest::addColumn<bool>("actua");
        QTest::newRow("sin fila") << -1 << false;
        QTest::newRow("fila sin derecho") << 0 << false;
        QTest::newRow("con derecho") << 1 << true;
        QTest::newRow("superusuario") << 2 << true;
    }
    void barra_derechos()
    {
        QFETCH(int, derecho);
        QFETCH(bool, actua);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        // One unrelated right keeps the profile from being empty. The refusal then comes from the
        // missing right to compact, not from a profile without processes.
        QList<QPair<QString, bool>> derechos{{QStringLiteral("mnuTiposID"), true}};
        // Only the values 0 and 1 add a row for mnuCompactar, with the right false or true. For -1
        // there is no row, and for 2 there is none either, so that the superuser flag given to the
        // session is the sole reason to let the click through.
        if (derecho >= 0 && derecho < 2)
            derechos.append({QStringLiteral("mnuCompactar"), derecho == 1});
        QVERIFY(perfilConDerechos(QStringLiteral("09"), derechos));
        sesion(QStringLiteral("LUIS"), QStringLiteral("09"), derecho == 2);
        MensajesGuionados mensajes;
        auto w = iniciar();
        mensajes.limpiar();
        // Emptied so that the value read after the click can only have been written by it.
        gOpcionMenu.clear();
        // "Yes" skips the compaction that the desktop engine offers.
        if (actua)
            mensajes.responder(Respuesta::Si);
        w->botonBarra(12)->trigger();
        // Expected in all four rows: the click records its option before the right is tested, even
        // when it is then refused.
        QCOMPARE(gOpcionMenu, QStringLiteral("mnuCompactar"));
        if (!actua) {
            QVERIFY(mensajes.vistos().isEmpty());
        } else {
            QVERIFY(mensajes.ultimo());
            // The compaction offer is the proof that the click got through. Having been answered
            // Sí, it ends there and no compaction runs.
            QVERIFY(mensajes.ultimo()->texto.endsWith(QStringLiteral("¿ Desea OMITIRLO en este momento ?")));
        }
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // The compaction from its menu item and from its toolbar button takes minutes on a
    // large file: while it runs the status bar's bar moves as a busy bar, with no text
    // of its own, the caption and the status text as they were, nothing clipped, and
    // the status bar, the date and the time where they were; it is down under the
    // question that comes before and under every box after, a failure's too (which the
    // long job keeps until its end). On the server the compaction is VACUUM ANALYZE,
    // with no question; its failure here is a time-out behind another workstation's lock.
    void compactar_barra_ocupada_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("boton");  // the toolbar button, else the menu item
        QTest::addColumn<bool>("falla");
        // Each engine gets three rows, six in all. The failure is tried from the menu item alone.
        for (const char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray e = m == kMotorEscritorio ? "escritorio" : "servidor";
            QTest::newRow(e + ", menú") << m << false << false;
            QTest::newRow(e + ", botón") << m << true << false;
            QTest::newRow(e + ", falla") << m << false << true;
        }
    }
    void compactar_barra_ocupada()
    {
        QFETCH(char, motor);
        QFETCH(bool, boton);
        QFETCH(bool, falla);
        // Leaves out this row only; the rows of the desktop engine still run on a machine without
        // a test server.
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd, motor));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        auto w = iniciar();
        w->show();
        // The checks below rest on paint events and on geometry. Both need a window that is really
        // on screen, so the test waits before it measures anything.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        mensajes.limpiar();
        QStatusBar* estado = w->sbStatusBar();
        auto* barra = control<QProgressBar>(estado, QStringLiteral("sbStatusBar_Progreso"));
        QVERIFY(barra);
        // The bar must start out of sight, or its appearance during the run would prove nothing.
        QVERIFY(!barra->isVisible());
        // Kept from before the run: the caption is compared at each painting of the bar and the
        // status text once the run is over.
        const QString titulo = w->windowTitle();
        const QString textoEstado = w->textoEstado();

        Conexion otra;  // its lock goes with it
        // A guard rather than a call at the end, because a failed check returns early and later
        // tests would then run with the short limit set below. Being declared after `otra`, it
        // acts before that connection closes.
        const auto tiempo = qScopeGuard([] { AmpliarTiempoEspera(60); });
        if (falla && motor == kMotorEscritorio) {
            // The work copy cannot be made where a folder holds its name.
            QVERIFY(QDir(bd.carpeta()).mkdir(QStringLiteral("Vakelor_co.db")));
        } else if (falla) {
            // The second connection opens a transaction and keeps it open, for PostgreSQL holds
            // the lock until the transaction ends. VACUUM then has to wait at tblEtnias.
            QVERIFY(bd.abrirOtra(otra));
            QVERIFY(otra.iniciarTransaccion());
            QVERIFY(otra.ejecutar(QStringLiteral("LOCK TABLE tblEtnias IN ACCESS EXCLUSIVE MODE")));
            // Set after the lock is taken, so that the short limit applies to the compaction's
            // wait and the test does not spend the usual time on it.
            AmpliarTiempoEspera(1);
        }
        // Attached before the run, since the bar is visible only while the work lasts and its
        // paintings cannot be recovered afterwards.
        VigiaBarra vigia(barra);
        // Where the status bar and its date and time panels are each time the status
        // bar is painted during the run.
        const auto lugares = [&] {
            return QList<QRect>{estado->geometry(), control<QWidget>(estado, QStringLiteral("sbStatusBar_2"))->geometry(),
                                control<QWidget>(estado, QStringLiteral("sbStatusBar_3"))->geometry()};
        };
        const QList<QRect> antes = lugares();
        // A local class can use neither the local variables around it nor Q_OBJECT. The measuring
        // function is therefore handed over as a member, and overriding eventFilter needs no moc.
        struct Lugares : QObject {
            std::function<QList<QRect>()> medir;
            QList<QList<QRect>> vistos;
            bool eventFilter(QObject*, QEvent* e) override
            {
                // Paintings outside the long job are ignored, so the list tells only about the run
                // itself.
                if (e->type() == QEvent::Paint && trabajoLargoEnCurso())
                    vistos << medir();
                // False lets the event go on to the status bar; with true the bar would not be
                // painted at all.
                return false;
            }
        } vigiaLugares;
        vigiaLugares.medir = lugares;
        estado->installEventFilter(&vigiaLugares);
        QStringList conBarra;  // boxes shown with the bar up or still busy
        mensajes.alMostrar = [&](const QString& texto) {
            // A box should find the bar hidden and no longer busy. In Qt a progress bar with
            // minimum and maximum both 0 is the busy one, so a maximum of 0 counts even when the
            // bar is not visible.
            if (barra->isVisible() || barra->maximum() == 0)
                conBarra << texto;
        };
        // The desktop engine offers to skip the work, so No is what makes it run. The server asks
        // nothing, and an answer queued for it would have no question to meet.
        if (motor == kMotorEscritorio)
            mensajes.responder(Respuesta::No);  // do not skip it
        if (boton)
            w->botonBarra(12)->trigger();
        else
            QVERIFY(w->ejecutarItem(QStringLiteral("mnuCompactar")));
        estado->removeEventFilter(&vigiaLugares);

        QStringList textos = mensajes.textos();
        if (motor == kMotorEscritorio) {
            // takeFirst removes the offer from the copy, so both engines go on with just the
            // closing box. The test for an empty list comes first because takeFirst needs an
            // element.
            QVERIFY2(!textos.isEmpty() && textos.takeFirst().endsWith(QStringLiteral("¿ Desea OMITIRLO en este momento ?")),
                     qPrintable(mensajes.textos().join(u'\n')));
        }
        // One closing box whether the run succeeded or failed: a failure must not be followed by
        // the message of success.
        QCOMPARE(textos.size(), 1);
        // The success text is compared whole, while of a failure only the opening words are.
        if (!falla)
            QCOMPARE(textos.first(), motor == kMotorEscritorio ? QStringLiteral("La base de datos se compactó con éxito")
                                                               : QStringLiteral("Proceso exitoso"));
        else if (motor == kMotorEscritorio)
            QVERIFY2(textos.first().startsWith(QStringLiteral("Ha ocurrido un Error en ModBaseDatos(Compactar_BD)")),
                     qPrintable(textos.first()));
        else
            QVERIFY2(textos.first().startsWith(QStringLiteral("No ha sido posible establecer comunicación")),
                     qPrintable(textos.first()));
        QVERIFY(mensajes.sinRespuesta().isEmpty());

        // With no painting recorded the loop below would pass without checking anything.
        QVERIFY2(!vigia.pinturas.isEmpty(), "la barra no se vio durante la compactación");
        // Holds at each single painting and not just at the end: the long job is running, the bar
        // is in its busy state, no text is clipped and the caption of the window has not changed.
        for (const PinturaBarra& p : vigia.pinturas) {
            QVERIFY(p.enTrabajo);
            QVERIFY2(p.ocupada(), qPrintable(QStringLiteral("%1 a %2").arg(p.minimo).arg(p.maximo)));
            QVERIFY2(p.apretados.isEmpty(), qPrintable(p.apretados.join(u'\n')));
            QCOMPARE(p.titulo, titulo);
        }
        QVERIFY(!barra->isTextVisible());
        QCOMPARE(w->textoEstado(), textoEstado);
        QVERIFY(!vigiaLugares.vistos.isEmpty());
        // as_const keeps the range-for from detaching the Qt list. Each recorded set holds three
        // rectangles, the status bar and its two panels, and must equal the set measured before
        // the run.
        for (const QList<QRect>& l : std::as_const(vigiaLugares.vistos))
            QCOMPARE(l, antes);
        QVERIFY2(conBarra.isEmpty(), qPrintable(conBarra.join(u'\n')));
        QVERIFY(!barra->isVisible());
        // Measured once more with the bar hidden again, since hiding it could also move the
        // panels.
        QCOMPARE(lugares(), antes);
    }

    // The cold-chain window: "Red de &frío" (Ctrl+F) and toolbar button 3, which opens
    // it for a profile that may open either of its two processes.
    void red_de_frio_data()
    {
        QTest::addColumn<bool>("equipos");
        QTest::addColumn<bool>("temperaturas");
        QTest::addColumn<bool>("super");
        QTest::addColumn<bool>("abre");
        // The superuser row has neither process, so the flag alone must be enough to open the
        // window.
        QTest::newRow("superusuario") << false << false << true << true;
        QTest::newRow("equipos") << true << false << false << true;
        QTest::newRow("temperaturas") << false << true << false << true;
        QTest::newRow("ninguno") << false << false << false << false;
    }
    void red_de_frio()
    {
        QFETCH(bool, equipos);
        QFETCH(bool, temperaturas);
        QFETCH(bool, super);
        QFETCH(bool, abre);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(perfilConDerechos(QStringLiteral("09"), {{QStringLiteral("mnuTiposID"), true}}));
        // Both rows are inserted whatever the data says; only logAbrir changes. In the row
        // "ninguno" the profile thus has the two processes without the right to open them.
        for (const auto& p : {qMakePair(QStringLiteral("01040100000000"), equipos),
                              qMakePair(QStringLiteral("01040200000000"), temperaturas)})
            QVERIFY(fijar(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir) "
                                         "VALUES ('09', ?, ?)"),
                          {p.first, p.second}));
        sesion(super ? QStringLiteral("SUPVTRQ92") : QStringLiteral("LUIS"), QStringLiteral("09"), super);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        auto w = iniciar();
        QCOMPARE(w->accion(QStringLiteral("mnuCF"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QCOMPARE(w->botonBarra(3)->text(), QStringLiteral("Red de frío"));
        QVERIFY(itemDisponible(*buscarItemMenu(QStringLiteral("mnuCF"))));
        // The menu item is tried for the superuser only. The record is emptied afterwards so that
        // the button below is judged by its own window.
        if (super) {
            QVERIFY(habilitado(*w, "mnuCF"));
            QVERIFY(w->ejecutarItem(QStringLiteral("mnuCF")));
            QCOMPARE(vistas.clases(), QStringList{QStringLiteral("frmRedFrio")});
            vistas.vistas.clear();
        }
        mensajes.limpiar();
        w->botonBarra(3)->trigger();
        // Either of the two processes is enough for the button; with neither, the list stays
        // empty.
        QCOMPARE(vistas.clases(), abre ? QStringList{QStringLiteral("frmRedFrio")} : QStringList());
        if (abre) {
            QCOMPARE(vistas.vistas.first().opcion, QStringLiteral("mnuCF"));
            QCOMPARE(vistas.vistas.first().titulo, QStringLiteral("Red de frío"));
        }
        // Holds for the refused row too: the button does nothing and shows no box.
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // Compaction on the server engine asks nothing and ends with its own message.
    void compactar_servidor()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd, kMotorServidor));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        auto w = iniciar();
        mensajes.limpiar();
        QVERIFY(w->ejecutarItem(QStringLiteral("mnuCompactar")));
        // No answer was queued and the whole list is compared, so a question asked before the
        // compaction would make this fail.
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Proceso exitoso")});
    }

    void barra_sin_ventana_y_salir()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        auto w = iniciar();
        // Buttons of tasks that are not built cannot act; help and exit can.
        QVERIFY(w->botonBarra(1)->isEnabled());  // the vaccination window
        QVERIFY(w->botonBarra(2)->isEnabled());   // the monthly summaries
        QVERIFY(w->botonBarra(7)->isEnabled());   // a report
        QVERIFY(w->botonBarra(15)->isEnabled());
        QCOMPARE(w->botonBarra(7)->toolTip(), QStringLiteral("Reporte Coberturas por vacuna"));

        w->botonBarra(15)->trigger();
        // The only entry so far, because the start opened no window and the buttons above were
        // only inspected.
        QCOMPARE(vistas.clases(), QStringList{QStringLiteral("VentanaAyuda")});

        // "No" to the exit question leaves the program running.
        mensajes.limpiar();
        mensajes.responder(Respuesta::No);
        w->botonBarra(18)->trigger();
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("¿ Está seguro de salir del sistema ? ")});
        QVERIFY(!w->salidaEjecutada());
        // "Yes" runs the exit sequence (the compaction offer is skipped).
        mensajes.responder(Respuesta::Si);
        // Answers are used in the order they are queued: the first Sí confirms the exit, the
        // second accepts skipping the compaction. A No in second place would start the compaction,
        // as in compactar_barra_ocupada.
        mensajes.responder(Respuesta::Si);
        QVERIFY(w->ejecutarItem(QStringLiteral("mnuSalir")));
        QVERIFY(w->salidaEjecutada());
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    void ayudas_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("contenido") << "mnuConteIndi" << "VAKELORHELP.html";
        QTest::newRow("enfermedades") << "mnuEnfInmu" << "ZAZODIVERE.html";
        QTest::newRow("protocolos") << "mnuProto" << "PROTOCOLOS.html";
    }
    void ayudas()
    {
        QFETCH(QString, control);
        QFETCH(QString, pagina);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("ANA"), QStringLiteral("02"));
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        QString fuente;
        vistas.alMostrar = [&](QDialog& d) {
            // fileName gives only the last part of the address, so the page is checked but not the
            // folder the help is installed in.
            if (auto* b = d.findChild<QTextBrowser*>(QStringLiteral("txtAyuda")))
                fuente = b->source().fileName();
        };
        auto w = iniciar();
        QVERIFY(w->ejecutarItem(control));
        QCOMPARE(vistas.clases(), QStringList{QStringLiteral("VentanaAyuda")});
        QCOMPARE(fuente, pagina);
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The maker's addresses are installation settings; without one the item says so.
    void paginas_web()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("ANA"), QStringLiteral("02"));
        // The two addresses are put in opposite states, one removed and one set, so that a single
        // window can show both outcomes.
        configuracionInstalacion()->remove(QString::fromLatin1(kWebDificultades));
        auto producto = configuracionInstalacion();
        producto->setValue(QString::fromLatin1(kWebProducto), QStringLiteral("https://vakelor.example/inicio"));
        // Writes the value out at once, so that a settings object opened later by the program
        // reads it.
        producto->sync();
        QList<QUrl> abiertas;
        // Stands in for the system browser: it notes the address and reports success. It holds a
        // reference to the local list, which is why the opener is reset before the test ends.
        establecerAbridorWeb([&](const QUrl& u) {
            abiertas.append(u);
            return true;
        });
        MensajesGuionados mensajes;
        auto w = iniciar();
        mensajes.limpiar();

        // A Sí to the first question ends the item there, so this run takes one answer.
        mensajes.responder(Respuesta::Si);  // notify difficulties: no address configured
        QVERIFY(w->ejecutarItem(QStringLiteral("mnuKevWeb")));
        QVERIFY(abiertas.isEmpty());
        QVERIFY(mensajes.ultimo()->texto.startsWith(
            QStringLiteral("Esta instalación no tiene configurada la dirección de esa página (Web/PaginaDificultades")));

        // A No to the first question leads to the second, about the product's page, so this run
        // takes two answers.
        mensajes.responder(Respuesta::No);
        mensajes.responder(Respuesta::Si);  // the product's page
        QVERIFY(w->ejecutarItem(QStringLiteral("mnuKevWeb")));
        QCOMPARE(abiertas, QList<QUrl>{QUrl(QStringLiteral("https://vakelor.example/inicio"))});

        mensajes.responder(Respuesta::No);
        mensajes.responder(Respuesta::No);
        QVERIFY(w->ejecutarItem(QStringLiteral("mnuKevWeb")));
        // The list is not emptied between runs: the one address is that of the run before, and
        // declining both questions has added none.
        QCOMPARE(abiertas.size(), 1);
        establecerAbridorWeb({});
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // The on-line guard of an item counts the users of the item's scope.
    void guardias_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("ipsUsuario");
        QTest::addColumn<QString>("ipsOtro");
        QTest::addColumn<QString>("rechazo");  // "" when the item goes on to its question
        const QString recuperar = QStringLiteral("En este momento no es conveniente realizar el proceso de Recuperar "
                                                 "Rips Procedimientos.\nPorque hay mas usuarios en línea. Inténtelo mas "
                                                 "tarde.");
        const QString generico = QStringLiteral("En este momento no es conveniente realizar el proceso, \nPorque hay "
                                                "varios usuarios en línea. Inténtelo mas tarde");
        // The recovery of Rips counts only the users of the same institution. Someone on line in
        // 050010000002 does not hinder a user of 050010000001, and the item goes on to its
        // question.
        QTest::newRow("propia, otra institución") << "mnuRecuRips" << "050010000001" << "050010000002" << "";
        QTest::newRow("propia, misma institución") << "mnuRecuRips" << "050010000001" << "050010000001" << recuperar;
        // A user without an institution has no scope to narrow the count, so a user of any
        // institution is enough for the refusal.
        QTest::newRow("propia, usuario sin institución") << "mnuRecuRips" << "" << "050010000002" << recuperar;
        // The purge of temporary data empties tables of every institution.
        QTest::newRow("temporales, otra institución") << "mnuEliTempo" << "050010000001" << "050010000002" << generico;
        QTest::newRow("cierre de mes, misma institución")
            << "mnuCierreMes" << "050010000001" << "050010000001"
            << QStringLiteral("En este momento no es conveniente realizar el proceso de Cierre de mes.\nPorque hay mas "
                              "usuarios en línea. Inténtelo mas tarde.");
        // The export counts users of other institutions too: the two codes differ, as in the first
        // row, and yet this one is refused.
        QTest::newRow("anexo técnico #2, otra institución")
            << "mnuExportarAnexo2" << "050010000001" << "050010000002"
            << QStringLiteral("En este momento no es conveniente realizar la exportacion del anexo tecnico #2.\nPorque "
                              "hay mas usuarios en línea. Inténtelo mas tarde.");
    }
    void guardias()
    {
        QFETCH(QString, control);
        QFETCH(QString, ipsUsuario);
        QFETCH(QString, ipsOtro);
        QFETCH(QString, rechazo);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        // Both accounts are on line, the current user's included. The first row goes on to its
        // question all the same, so a user is not counted against herself.
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("01"), ipsUsuario, true));
        QVERIFY(crearCuenta(QStringLiteral("OTRO"), QStringLiteral("01"), ipsOtro, true));
        sesion(QStringLiteral("ANA"), QStringLiteral("01"), true, ipsUsuario);
        MensajesGuionados mensajes;
        auto w = iniciar();
        mensajes.limpiar();
        // Without a refusal the item asks whether to go on. No stops it there, so the test does
        // not run the process.
        if (rechazo.isEmpty())
            mensajes.responder(Respuesta::No);
        w->ejecutarItem(control);
        QVERIFY(mensajes.ultimo());
        if (rechazo.isEmpty()) {
            // A Yes/No box is the sign that the guard let the item pass, since its refusals come
            // as critical boxes.
            QCOMPARE(mensajes.ultimo()->botones, Botones::SiNo);
        } else {
            // The refusal is the only box: the question must not follow it.
            QCOMPARE(mensajes.textos(), QStringList{rechazo});
            QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        }
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // The mass copy of applications: refused while another user is on line; otherwise
    // the copy window opens for everybody, with the age-group list and without a person.
    void copia_masiva_data()
    {
        QTest::addColumn<bool>("otroEnLinea");
        QTest::newRow("otro usuario en línea") << true;
        QTest::newRow("solo") << false;
    }
    void copia_masiva()
    {
        QFETCH(bool, otroEnLinea);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("01"), QString(), true));
        // Only the on-line flag of the second account changes between the rows. In the row "solo"
        // ANA is on line alone, and that does not block the copy.
        QVERIFY(crearCuenta(QStringLiteral("OTRO"), QStringLiteral("01"), QString(), otroEnLinea));
        sesion(QStringLiteral("ANA"), QStringLiteral("01"), true);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        // All three start as false, so a window that never shows cannot pass the checks at the
        // end.
        bool masiva = false, sinPersona = false, conGrupos = false;
        vistas.alMostrar = [&](QDialog& d) {
            masiva = d.findChild<QRadioButton*>(QStringLiteral("optOpcion_1"))->isChecked();
            // isVisibleTo asks whether the frame would be seen once the dialog is, so the answer
            // does not depend on the dialog being on screen already when the callback runs.
            sinPersona = !d.findChild<QWidget*>(QStringLiteral("fraUsr"))->isVisibleTo(&d);
            conGrupos = d.findChild<QWidget*>(QStringLiteral("cmbGrupoEdad"))->isVisibleTo(&d);
        };
        auto w = iniciar();
        mensajes.limpiar();
        QVERIFY(habilitado(*w, "mnuCopiaAplic"));
        w->ejecutarItem(QStringLiteral("mnuCopiaAplic"));
        if (otroEnLinea) {
            QCOMPARE(mensajes.textos(),
                     QStringList{"En este momento no es conveniente realizar la copia de aplicaciones.\n"
                                 "Porque hay mas usuarios en línea. Inténtelo mas tarde."});
            QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
            QVERIFY(vistas.vistas.isEmpty());
            // The refused row ends here; what follows is about the window that opened.
            return;
        }
        QCOMPARE(vistas.clases(), QStringList{"frmCopiaAplicaciones"});
        QVERIFY(masiva);
        QVERIFY(sinPersona);
        QVERIFY(conGrupos);
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The last run of the adequate schedules is the latest row by date, then time.
    void ultima_ejecucion_esquemas_data() { VK_DATOS_MOTORES(); }
    void ultima_ejecucion_esquemas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        bool ok = false;
        // On an empty table the result is empty but ok turns true. That is how a caller tells
        // "never run" from a reading that failed.
        QVERIFY(!frmMain::UltimaEjecucionEsquemas(&ok));
        QVERIFY(ok);
        // Rows 0002 and 0003 share the latest date, so the time decides and 09:30 wins over 08:00.
        // Row 0004 has the latest time on the earliest date and would win if the time were
        // compared first. Row 0005, with blank date and time, must not win either.
        const QList<QStringList> filas = {{"0001", "2013/05/01", "10:00"},
                                          {"0002", "2013/05/20", "08:00"},
                                          {"0003", "2013/05/20", "09:30"},
                                          {"0004", "2013/04/30", "23:59"},
                                          {"0005", "", ""}};
        for (const QStringList& f : filas)
            QVERIFY(fijar(QStringLiteral("INSERT INTO rpt_EsquemasAdecuados (CODIGO_GRUPOEDAD, FECHA_EJECUCION, "
                                         "HORA_EJECUCION) VALUES (?, ?, ?)"),
                          {f[0], f[1], f[2]}));
        const auto ultima = frmMain::UltimaEjecucionEsquemas(&ok);
        QVERIFY(ok);
        QVERIFY(ultima);
        QCOMPARE(ultima->first, QStringLiteral("2013/05/20"));
        QCOMPARE(ultima->second, QStringLiteral("09:30"));
    }
};

// The test class is declared in this .cpp file, so its moc output is included right after the main
// function.
QTEST_MAIN(TstMenus)
#include "tst_menus.moc"
