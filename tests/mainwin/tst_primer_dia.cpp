// The first month of a new installation, the way README's "Ready for the first dose"
// and "Ready for the reports" tell it: from an empty database made by the program's own
// schema code, through the main window's menus and the windows they open (nothing
// written by SQL), in the README's order, on both engines. Each step checks what its
// window stored; each report, the figures that the two children's doses give, computed
// here from what was typed.
#include "Arranque.h"
#include "ConsultaReporte.h"
#include "FixturaPrincipal.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmMain.h"
#include "frmUbicacionGeografica.h"
#include "CuentasIncorporadas.h"
#include "GlobalesServicios.h"
#include "Rutas.h"
#include "DatosSeguridad.h"
#include "Seguridad.h"
#include "frmSplash.h"
#include "frmConfig_Reportes.h"
#include "frmMapa.h"
#include "GridProgramacion.h"
#include "reportes/MaquetaReporte.h"
#include "reportes/VentanaReporte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QDate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTemporaryDir>
#include <QFile>

using namespace vk;
using namespace vk::prueba;

namespace {

const QString kExito = QStringLiteral("Actualización exitosa");

// Runs `accion` on the window named `nombre` each time one shows in a modal loop of its
// own (exec()). The loop starts when the program gets to it: a button reached by its
// shortcut clicks a moment later, from the event loop, so the window is watched for
// rather than expected at once. A window left open by `accion` is closed, so that a
// failed step ends instead of waiting for a click.
struct AlAparecer : QObject {
    QTimer reloj;
    QString nombre;
    std::function<void(QWidget*)> accion;
    int vistas = 0;
    AlAparecer(const char* n, std::function<void(QWidget*)> a) : nombre(QLatin1String(n)), accion(std::move(a))
    {
        connect(&reloj, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == nombre && w->property("visto").isNull()) {
                    w->setProperty("visto", true);
                    ++vistas;
                    // Shortcuts reach the active window only.
                    w->activateWindow();
                    QApplication::setActiveWindow(w);
                    if (!QTest::qWaitForWindowActive(w))
                        qWarning("la ventana %s no quedó activa", qPrintable(nombre));
                    accion(w);
                    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                        d->reject();
                }
        });
        reloj.start(10);
    }
};

// Chooses an entry with the arrow keys, as a user does (the list's choice fires).
bool elegirConTeclado(QComboBox* lista, const QString& texto)
{
    if (!lista)
        return false;
    // Entering a list may fill it (the municipalities of the department just left).
    lista->setFocus();
    const int i = lista->findText(texto);
    if (i < 0) {
        qWarning("%s no ofrece %s", qPrintable(lista->objectName()), qPrintable(texto));
        return false;
    }
    if (lista->currentIndex() >= i)
        lista->setCurrentIndex(-1);
    for (int n = 0; n <= lista->count() && lista->currentIndex() < i; ++n)
        QTest::keyClick(lista, Qt::Key_Down);
    return lista->currentIndex() == i;
}

// Types into a box and leaves it with Tab.
void teclear(QWidget* w, const char* caja, const QString& texto)
{
    QLineEdit* c = control<QLineEdit>(w, QLatin1String(caja));
    escribir(c, texto);
    QTest::keyClick(c, Qt::Key_Tab);
}

// Clicks an option or a check box on its mark (a click past a short caption does not count).
void marcar(QWidget* w, const char* nombre)
{
    QAbstractButton* o = control<QAbstractButton>(w, QLatin1String(nombre));
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
}

// Runs the report window `d` from the keyboard ("&Generar") and answers the paper question;
// the preview's text, or empty when no preview came (the messages say why).
QString generar(QDialog& d, MensajesGuionados& m)
{
    auto* r = qobject_cast<frmConfig_Reportes*>(&d);
    if (!r)
        return {};
    m.responder(Respuesta::Si);  // the paper
    atajo(&d, Qt::Key_G);
    if (!r->informe().ventana())
        return {};
    const QString t = reportes::textoDePaginas(r->informe().ventana()->paginasReporte());
    delete r->informe().ventana();
    return t;
}

// The summary period of the report window: year, first and last month.
void periodo(QDialog& d, int ano, int desde, int hasta)
{
    const std::pair<const char*, QString> cajas[] = {
        {"txtAño_Res", QString::number(ano)},
        {"txtMes_Res", QString::number(desde).rightJustified(2, u'0')},
        {"txtMes_Res_Hasta", QString::number(hasta).rightJustified(2, u'0')}};
    for (const auto& [nombre, texto] : cajas) {
        QLineEdit* c = control<QLineEdit>(&d, QString::fromUtf8(nombre));
        escribir(c, texto);
        QTest::keyClick(c, Qt::Key_Tab);
    }
}

// On the vaccination window's second tab, the place of application already chosen:
// "A&dicionar", the vaccine, the date as the entry opens it (today's), the official
// lot `lote`, the vaccinator, the route and the site, then "Gra&bar" and its question.
// The dose proposed, as its box shows it.
QString aplicarDosis(QDialog& d, MensajesGuionados& m, const QString& vacuna, const QString& lote)
{
    control<QTabWidget>(&d, "SSTabUsr")->setCurrentIndex(1);
    atajo(&d, Qt::Key_D);
    if (!elegirConTeclado(control<QComboBox>(&d, "cmbVacuna_Aplic"), vacuna))
        return {};
    control<QLineEdit>(&d, "txtAno_Aplica")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<QLineEdit>(&d, "txtAno_Aplica"), Qt::Key_Tab);
    if (!control<QRadioButton>(&d, "optOficial_B")->isChecked())
        marcar(&d, "optOficial_B");
    auto* lotes = control<QTableWidget>(&d, "grdLotes");
    int fila = -1;
    for (int f = 0; f < lotes->rowCount(); ++f)
        if (lotes->item(f, 2) && lotes->item(f, 2)->text() == lote)
            fila = f;
    if (fila < 0) {
        qWarning("sin el lote %s: %s", qPrintable(lote), qPrintable(m.textos().join('|')));
        return {};
    }
    QTest::mouseClick(lotes->viewport(), Qt::LeftButton, {}, lotes->visualRect(lotes->model()->index(fila, 0)).center());
    const QString propuesta = control<QLineEdit>(&d, "txtDosis_R")->text();
    if (!elegirConTeclado(control<QComboBox>(&d, "cmbVacunador"), QStringLiteral("VACUNADORA UNO")) ||
        !elegirConTeclado(control<QComboBox>(&d, "cmbVia"), QStringLiteral("ORAL")) ||
        !elegirConTeclado(control<QComboBox>(&d, "cmbSitioAplica"), QStringLiteral("BOCA")))
        return {};
    m.limpiar();
    m.responder(Respuesta::Si);
    atajo(&d, Qt::Key_B);
    return propuesta;
}

// The main window of the superuser, its windows driven by `paso` as they show.
struct Principal {
    VentanasVistas vistas;
    std::unique_ptr<frmMain> w;
    std::function<void(QDialog&)> paso;
    QStringList fallos;
    Principal()
    {
        vistas.alMostrar = [this](QDialog& d) {
            if (!paso)
                return;
            d.show();
            d.activateWindow();
            if (!QTest::qWaitForWindowActive(&d))
                qWarning("la ventana %s no quedó activa", qPrintable(d.objectName()));
            auto p = std::move(paso);
            p(d);
        };
        w = std::make_unique<frmMain>();
        w->MDIForm_Load();
    }
    // Opens the menu item and lets `p` work in the window it shows.
    bool abrir(const char* item, std::function<void(QDialog&)> p)
    {
        QAction* a = w->accion(QLatin1String(item));
        if (!a || !a->isEnabled()) {
            qWarning("el elemento %s no está disponible", item);
            return false;
        }
        paso = std::move(p);
        vistas.vistas.clear();
        a->trigger();
        return vistas.vistas.size() == 1 && !paso;
    }
};

}  // namespace

class TstPrimerDia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        instalarVentanaGeografia();
        // The reports read the program's own database, as the program sets them up at start.
        instalarFuenteReportes();
    }

    void primer_dia_data() { VK_DATOS_MOTORES(); }
    void primer_dia()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        ReiniciarGlobales();
        ReiniciarGlobalesCatalogos();
        gMotorBD = QString(QLatin1Char(gConexion.motor()));
        gVerdadero = gConexion.verdadero();
        gFalso = gConexion.falso();
        MensajesGuionados m;

        // The login and the built-in accounts' passwords, as the program installs them at start,
        // and the new database's security rows (processes, profiles), as the program writes them
        // when it creates the database.
        InstalarSeguridad();
        QVERIFY(DatosInicialesSeguridad());
        const QString claveSuper = QStringLiteral("prim3r.dia");
        // First start: the installation-data window, with no place to offer yet, asks
        // for the two passwords.
        {
            AlAparecer captura("frmCapturaEntorno", [&claveSuper](QWidget* w) {
                escribir(control<QLineEdit>(w, "txtNomInst"), "HOSPITAL NUEVO");
                for (const char* caja : {"txtClaveSuper", "txtClaveSuper2"})
                    escribir(control<QLineEdit>(w, caja), claveSuper);
                for (const char* caja : {"txtClaveIPS", "txtClaveIPS2"})
                    escribir(control<QLineEdit>(w, caja), QStringLiteral("ips.nueva"));
                clic(control<QPushButton>(w, "cmdAceptar"));
            });
            QVERIFY(Datos_Predeterminados());
            QCOMPARE(captura.vistas, 1);
        }
        QVERIFY(tieneClaveIncorporada(CuentaIncorporada::Superusuario));
        // The superuser logs in through the login window, from the keyboard: name,
        // Enter, password, Enter.
        {
            gIntentosLogin = 0;
            ventanasLogin() = VentanasLogin{};
            frmSplash login;
            login.show();
            QVERIFY(QTest::qWaitForWindowActive(&login));
            auto* nombre = control<QLineEdit>(&login, "TxtNombreUsuario");
            nombre->setFocus();
            QTest::keyClicks(nombre, nombreCuentaSuperusuario());
            QTest::keyClick(nombre, Qt::Key_Return);
            auto* clave = control<QLineEdit>(&login, "TxtLogin");
            QVERIFY2(clave->hasFocus(), qPrintable(m.textos().join(u'|')));
            QTest::keyClicks(clave, claveSuper);
            QTest::keyClick(clave, Qt::Key_Return);
            QVERIFY2(login.resultado() == frmSplash::Resultado::Aceptado, qPrintable(m.textos().join(u'|')));
        }
        QVERIFY(gSuperUsuario);
        QCOMPARE(gUsuario, nombreCuentaSuperusuario());
        Principal p;
        m.limpiar();

        // 1. Geography: region, department (with its region), subregion, municipality.
        QVERIFY(p.abrir("mnuRegiones", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbPaises"), "COLOMBIA"));
            escribir(control<QLineEdit>(&d, "txtCodReg"), "01");
            escribir(control<QLineEdit>(&d, "txtNomReg"), "ANDINA");
            atajo(&d, Qt::Key_G);
        }));
        const struct {
            const char* item;
            QStringList lugar;
            const char* codigo;
            const char* nombre;
        } niveles[] = {{"mnuDeptos", {"COLOMBIA", "ANDINA"}, "05", "ANTIOQUIA"},
                       {"mnuSubReg", {"COLOMBIA", "ANDINA", "ANTIOQUIA"}, "01", "VALLE DE ABURRA"},
                       {"mnuMpios", {"COLOMBIA", "ANDINA", "ANTIOQUIA", "VALLE DE ABURRA"}, "001", "MEDELLIN"}};
        for (const auto& n : niveles) {
            QVERIFY2(p.abrir(n.item,
                             [&n](QDialog& d) {
                                 const char* const listas[] = {"cmbPaises", "cmbRegiones", "cmbDeptos", "cmbSubReg"};
                                 for (int i = 0; i < n.lugar.size(); ++i)
                                     QVERIFY2(elegirConTeclado(control<QComboBox>(&d, QLatin1String(listas[i])),
                                                               n.lugar[i]),
                                              qPrintable(n.lugar[i]));
                                 escribir(control<QLineEdit>(&d, "txtCod"), QLatin1String(n.codigo));
                                 escribir(control<QLineEdit>(&d, "txtNom"), QLatin1String(n.nombre));
                                 atajo(&d, Qt::Key_G);
                             }),
                     n.item);
        }
        QCOMPARE(m.textos(), QStringList(4, kExito));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblMpios WHERE strCodDepto = '05' AND strCodMpio = '001'"), 1);

        // 2. Insurer.
        m.limpiar();
        QVERIFY(p.abrir("mnuEPS", [](QDialog& d) {
            escribir(control<QLineEdit>(&d, "txtCodEPS"), "EPS001");
            escribir(control<QLineEdit>(&d, "txtNomEPS"), "SALUD TOTAL");
            atajo(&d, Qt::Key_G);
        }));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEntidadesAdmin WHERE strCodAdmin = 'EPS001'"), 1);
        // Its regime, through "&Regímenes..." on its row: a person's insurer is offered by regime.
        m.limpiar();
        {
            AlAparecer regimenes("frmRegimenesXEps", [](QWidget* r) {
                QVERIFY(elegirConTeclado(control<QComboBox>(r, "cmbRegimenes"), QStringLiteral("SUBSIDIADO")));
                atajo(r, Qt::Key_G);
                clic(control<QPushButton>(r, "cmdCancelar"));
            });
            QVERIFY(p.abrir("mnuEPS", [](QDialog& d) {
                auto* grid = control<QTableWidget>(&d, "grdEPS");
                QCOMPARE(grid->rowCount() >= 1, true);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(0, 0)).center());
                QCOMPARE(control<QLineEdit>(&d, "txtCodEPS")->text(), QStringLiteral("EPS001"));
                atajo(&d, Qt::Key_R);
            }));
            QCOMPARE(regimenes.vistas, 1);
        }
        QCOMPARE(m.textos(), QStringList{"Regimen asociado exitosamente a la administradora"});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegimenXEps WHERE strCodAdmin = 'EPS001' AND strCodTipoUsr = '2'"), 1);

        // 3. Institution, in its municipality, active.
        m.limpiar();
        QVERIFY(p.abrir("mnuIPS", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbPaises"), "COLOMBIA"));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDeptos"), "ANTIOQUIA"));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpios"), "MEDELLIN"));
            teclear(&d, "txtCodIPS_2", "1");
            escribir(control<QLineEdit>(&d, "txtNomIPS"), "HOSPITAL NUEVO");
            escribir(control<QLineEdit>(&d, "txtNumId"), "890");
            teclear(&d, "txtDia_Hab", "1");
            teclear(&d, "txtMes_Hab", "2");
            teclear(&d, "txtAno_Hab", "2010");
            QVERIFY(control<QRadioButton>(&d, "optActiva_0")->isChecked());
            atajo(&d, Qt::Key_G);
        }));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblPrestador WHERE strCodPrestador = '050010000001'"), 1);

        // 4. Vaccine, with its numbers of doses, main and of the programme; then, from its row, its
        //    schedule: one dose from birth to 6 years.
        m.limpiar();
        {
            AlAparecer esquema("frmEsquemaVac", [](QWidget* e) {
                QVERIFY(elegirConTeclado(control<QComboBox>(e, "cmbTipoApli"), QStringLiteral("DOSIS")));
                QCOMPARE(control<QLineEdit>(e, "txtNumApli")->text(), QStringLiteral("1"));
                teclear(e, "txtEdadInicial", QStringLiteral("0"));
                marcar(e, "optDias_Inicial");
                teclear(e, "txtEdadFinal", QStringLiteral("6"));
                marcar(e, "optAnos_Final");
                atajo(e, Qt::Key_G);
                clic(control<QPushButton>(e, "cmdCerrar"));
            });
            QVERIFY(p.abrir("mnuVacu", [](QDialog& d) {
                teclear(&d, "txtCodVac", QStringLiteral("VOP"));
                teclear(&d, "txtNomVac", QStringLiteral("ANTIPOLIO"));
                teclear(&d, "txtNA", QStringLiteral("0"));
                teclear(&d, "txtND", QStringLiteral("1"));
                teclear(&d, "txtNR", QStringLiteral("0"));
                // "Para programación": what the programming grid's rows are.
                teclear(&d, "txtFactorP", QStringLiteral("1"));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoApli_desde"), QStringLiteral("DOSIS")));
                teclear(&d, "txtNumApli_desde", QStringLiteral("1"));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoApli_hasta"), QStringLiteral("DOSIS")));
                teclear(&d, "txtNumApli_hasta", QStringLiteral("1"));
                marcar(&d, "optNO_Emba");
                marcar(&d, "optSI_KEV");
                marcar(&d, "optPpal_0");
                atajo(&d, Qt::Key_G);
                auto* grid = control<QTableWidget>(&d, "grdVacunas");
                int fila = -1;
                for (int f = 0; f < grid->rowCount(); ++f)
                    if (grid->item(f, 0) && grid->item(f, 0)->text().trimmed() == QLatin1String("VOP"))
                        fila = f;
                QVERIFY(fila >= 0);
                // Listed in red until it has a schedule.
                QCOMPARE(grid->item(fila, 1)->foreground().color(), QColor(192, 0, 0));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(fila, 0)).center());
                atajo(&d, Qt::Key_V);
                QVERIFY(grid->item(fila, 1)->foreground().color() != QColor(192, 0, 0));
            }));
            QCOMPARE(esquema.vistas, 1);
        }
        QCOMPARE(m.textos(), QStringList(2, kExito));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunas WHERE strCodVacuna = 'VOP' AND intCantidosis = 1 AND "
                        "intCantAdi = 0 AND intCantiref = 0 AND logKEV = ? AND logPpal = ? AND logAplienbar = ? AND "
                        "strTipoApli_desde = 'D' AND intNumApli_desde = 1 AND strTipoApli_hasta = 'D' AND "
                        "intNumApli_hasta = 1",
                        {true, true, false}),
                 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEsquemasVac WHERE strCodVacuna = 'VOP' AND strCodTipoApli = 'D' AND "
                        "intValorApli = 1 AND intEdad_I = 0 AND strMedida_Edad_I = 'D' AND intEdad_F = 6 AND "
                        "strMedida_Edad_F = 'A'"),
                 1);

        // 5. The under-one age group (0 to 0: the monthly summary counts a child of a few months only
        //    in it), both sexes; the vaccine's group for the monthly summary and for the history.
        m.limpiar();
        QVERIFY(p.abrir("mnuGEG", [](QDialog& d) {
            teclear(&d, "txtCodigo", QStringLiteral("G00"));
            teclear(&d, "txtDescrip", QStringLiteral("<01 AÑO"));
            teclear(&d, "txtMin", QStringLiteral("0"));
            marcar(&d, "optMediEdad_Ini_2");
            QCOMPARE(control<QLineEdit>(&d, "txtMax")->text(), QStringLiteral("0"));
            marcar(&d, "chkF");
            marcar(&d, "chkM");
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuGrupE", [](QDialog& d) {
            for (const char* uso : {"optTipo_0", "optTipo_1"}) {
                marcar(&d, uso);
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVac"), QStringLiteral("ANTIPOLIO")));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGrupoEdad"), QStringLiteral("<01 AÑO")));
                atajo(&d, Qt::Key_A);
            }
        }));
        QCOMPARE(m.textos(), QStringList(3, kExito));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblGruposEdad_Todos WHERE strCodGrupoEdad = 'G00' AND intEdadIni = 0 AND "
                        "intEdadFin = 0 AND strMediEdad_I = 'A'"),
                 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblGruposEdadXVac WHERE strCodVacuna = 'VOP' AND strCodGrupoEdad = 'G00' "
                        "AND logResumen = ? AND logOtrosProp = ?",
                        {true, true}),
                 1);

        // 6. A biological (oral: no syringe goes with it) and its vaccine, counted in the monthly summary.
        m.limpiar();
        QVERIFY(p.abrir("mnuBiol", [](QDialog& d) {
            teclear(&d, "txtCod", QStringLiteral("BVOP"));
            teclear(&d, "txtNom", QStringLiteral("ANTIPOLIO ORAL BIVALENTE"));
            marcar(&d, "optNo");
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuVacXBiol", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla1"), QStringLiteral("ANTIPOLIO ORAL BIVALENTE")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla2"), QStringLiteral("ANTIPOLIO")));
            atajo(&d, Qt::Key_A);
            auto* grid = control<QTableWidget>(&d, "grdAsociacion");
            QCOMPARE(grid->rowCount(), 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
            QVERIFY(!control<QCheckBox>(&d, "chkResumen")->isChecked());
            marcar(&d, "chkResumen");
        }));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblBiologicos WHERE strCodBiol = 'BVOP' AND logInyectada = ?", {false}), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunaXBiol WHERE strCodBiol = 'BVOP' AND strCodVacuna = 'VOP' AND "
                        "logResumen = ?",
                        {true}),
                 1);

        // The biological's procedure, which a dose is billed under.
        QVERIFY(p.abrir("mnuProcedimientos", [](QDialog& d) {
            teclear(&d, "txtCod", QStringLiteral("993102"));
            teclear(&d, "txtNom", QStringLiteral("VACUNACION CONTRA POLIOMIELITIS"));
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuProcXvac", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla1"), QStringLiteral("ANTIPOLIO ORAL BIVALENTE")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla2"), QStringLiteral("VACUNACION CONTRA POLIOMIELITIS")));
            atajo(&d, Qt::Key_A);
        }));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblProcedimXBiol WHERE strCodBiol = 'BVOP' AND strCodProc = '993102'"), 1);

        // 7. Route and site, the biological's route and the route's site.
        QVERIFY(p.abrir("mnuVa", [](QDialog& d) {
            teclear(&d, "txtCod", QStringLiteral("01"));
            teclear(&d, "txtNom", QStringLiteral("ORAL"));
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuSVa", [](QDialog& d) {
            teclear(&d, "txtCod", QStringLiteral("01"));
            teclear(&d, "txtNom", QStringLiteral("BOCA"));
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuViasV", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla1"), QStringLiteral("ANTIPOLIO ORAL BIVALENTE")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla2"), QStringLiteral("ORAL")));
            atajo(&d, Qt::Key_A);
        }));
        QVERIFY(p.abrir("mnuSV", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla1"), QStringLiteral("ORAL")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla2"), QStringLiteral("BOCA")));
            atajo(&d, Qt::Key_A);
        }));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblViasAplicacionVac WHERE strCodVacuna = 'BVOP'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblSitiosXVia"), 1);

        // 8. The vaccinator, at the institution.
        QVERIFY(p.abrir("mnuVacunadores", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbPaises"), QStringLiteral("COLOMBIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDeptos"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpios"), QStringLiteral("MEDELLIN")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbIPS"), QStringLiteral("HOSPITAL NUEVO")));
            teclear(&d, "txtCodVacunador", QStringLiteral("V01"));
            teclear(&d, "txtNomVacunador", QStringLiteral("VACUNADORA UNO"));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbCargos"), QStringLiteral("SIN DATO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTiposEdu"), QStringLiteral("SIN DATO")));
            atajo(&d, Qt::Key_G);
        }));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunadores WHERE strCodVacunador = 'V01' AND "
                        "strCodPrestador = '050010000001'"),
                 1);

        // 9. The producer of the lot and a receipt movement type, shown in the kardex.
        QVERIFY(p.abrir("mnuLab", [](QDialog& d) {
            teclear(&d, "txtCod", QStringLiteral("LAB1"));
            teclear(&d, "txtNom", QStringLiteral("LABORATORIO UNO"));
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuTiposMovi", [](QDialog& d) {
            teclear(&d, "txtCodTipoMov", QStringLiteral("01"));
            teclear(&d, "txtNomTipoMov", QStringLiteral("ENTRADA POR COMPRA"));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbFormaOperacion"), QStringLiteral("SUMA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbConcepto"), QStringLiteral("ENTRADAS")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbOperaConcepto"), QStringLiteral("SUMA")));
            if (!control<QCheckBox>(&d, "chkMostrar")->isChecked())
                marcar(&d, "chkMostrar");
            atajo(&d, Qt::Key_G);
        }));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblLaboratorios WHERE strCodLab = 'LAB1'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblTiposMovto WHERE strcodTipoMov = '01' AND strFormaOperacion = 'S' AND "
                        "strConcepto = 'E' AND strOperaConcepto = 'S' AND logMostrar = ?",
                        {true}),
                 1);
        // Each catalogue save of steps 6 to 9 said so (an association is added without a word), and
        // nothing else was said.
        QCOMPARE(m.textos(), QStringList(7, kExito));

        // 10. The first lot: a receipt of 10 doses of the biological at the institution, a new lot with
        //     its producer, presentation, form and expiry, typed as a user does.
        m.limpiar();
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        QVERIFY(p.abrir("mnuKard", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto_P"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpio_P"), QStringLiteral("MEDELLIN")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbPrestadora"), QStringLiteral("HOSPITAL NUEVO")));
            marcar(&d, "optBiol");
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbInsumos"), QStringLiteral("ANTIPOLIO ORAL BIVALENTE")));
            if (!control<QRadioButton>(&d, "optOficial")->isChecked())
                marcar(&d, "optOficial");
            auto* lote = control<QComboBox>(&d, "cmbLotes");
            QTest::mouseClick(lote->lineEdit(), Qt::LeftButton);
            QTest::keyClicks(lote->lineEdit(), QStringLiteral("L1"));
            QTest::keyClick(lote, Qt::Key_Tab);
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbLaboratorios"), QStringLiteral("LABORATORIO UNO")));
            auto* presentacion = control<QComboBox>(&d, "cmbTiposPresentacion");
            QVERIFY(presentacion->count() > 0);
            QVERIFY(elegirConTeclado(presentacion, presentacion->itemText(0)));
            auto* forma = control<QComboBox>(&d, "cmbFormasInsumo");
            QVERIFY(forma->count() > 0);
            QVERIFY(elegirConTeclado(forma, forma->itemText(0)));
            teclear(&d, "txtDia_Venc", QStringLiteral("31"));
            teclear(&d, "txtMes_Venc", QStringLiteral("12"));
            teclear(&d, "txtAno_Venc", QStringLiteral("2099"));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoMovto"), QStringLiteral("ENTRADA POR COMPRA")));
            teclear(&d, "txtValUnit", QStringLiteral("3000"));
            teclear(&d, "txtCant_Movi", QStringLiteral("10"));
            atajo(&d, Qt::Key_G);
        }));
        QCOMPARE(m.textos().value(0), QStringLiteral("¿ Todos los datos están correctos ? "));
        QVERIFY2(m.textos().contains(QStringLiteral("Kardex Actualizado exitosamente \n Si no visualiza el lote que acaba de "
                                                     "ingresar/actualizar en el listado inferior, \n Cambie de Sector o "
                                                     "Biológico y verifique de nuevo la información")),
                 qPrintable(m.textos().join('|')));
        // a receipt is no application: no reminder to count its doses in the monthly summary
        for (const QString& t : m.textos())
            QVERIFY2(!t.startsWith(QLatin1String("Recuerde actualizar el Resumen mensual")), qPrintable(t));
        QCOMPARE(contar("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodPrestador = '050010000001' AND "
                        "strCodProducto = 'BVOP' AND strNroLote = 'L1' AND strSector = 'O'"),
                 10);

        // 10b. A vaccine of two doses, the second four weeks after the first, both from birth to
        //      6 years, counted in the under-one group; its oral biological with its procedure and
        //      route, and a lot of 10 doses. Report 83 sets its first doses against its last ones.
        m.limpiar();
        {
            AlAparecer esquema("frmEsquemaVac", [](QWidget* e) {
                for (int dosis = 1; dosis <= 2; ++dosis) {
                    QVERIFY(elegirConTeclado(control<QComboBox>(e, "cmbTipoApli"), QStringLiteral("DOSIS")));
                    QCOMPARE(control<QLineEdit>(e, "txtNumApli")->text(), QString::number(dosis));
                    if (dosis == 2) {
                        teclear(e, "txtIntervalo", QStringLiteral("28"));
                        marcar(e, "optDias_Intervalo");
                    }
                    teclear(e, "txtEdadInicial", QStringLiteral("0"));
                    marcar(e, "optDias_Inicial");
                    teclear(e, "txtEdadFinal", QStringLiteral("6"));
                    marcar(e, "optAnos_Final");
                    atajo(e, Qt::Key_G);
                }
                clic(control<QPushButton>(e, "cmdCerrar"));
            });
            QVERIFY(p.abrir("mnuVacu", [](QDialog& d) {
                teclear(&d, "txtCodVac", QStringLiteral("ROT"));
                teclear(&d, "txtNomVac", QStringLiteral("ROTAVIRUS"));
                teclear(&d, "txtNA", QStringLiteral("0"));
                teclear(&d, "txtND", QStringLiteral("2"));
                teclear(&d, "txtNR", QStringLiteral("0"));
                teclear(&d, "txtFactorP", QStringLiteral("1"));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoApli_desde"), QStringLiteral("DOSIS")));
                teclear(&d, "txtNumApli_desde", QStringLiteral("1"));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoApli_hasta"), QStringLiteral("DOSIS")));
                teclear(&d, "txtNumApli_hasta", QStringLiteral("2"));
                marcar(&d, "optNO_Emba");
                marcar(&d, "optSI_KEV");
                marcar(&d, "optPpal_0");
                atajo(&d, Qt::Key_G);
                auto* grid = control<QTableWidget>(&d, "grdVacunas");
                int fila = -1;
                for (int f = 0; f < grid->rowCount(); ++f)
                    if (grid->item(f, 0) && grid->item(f, 0)->text().trimmed() == QLatin1String("ROT"))
                        fila = f;
                QVERIFY(fila >= 0);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(fila, 0)).center());
                atajo(&d, Qt::Key_V);
            }));
            QCOMPARE(esquema.vistas, 1);
        }
        QVERIFY2(m.textos() == QStringList(3, kExito), qPrintable(m.textos().join('|')));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEsquemasVac WHERE strCodVacuna = 'ROT' AND strCodTipoApli = 'D' AND "
                        "intValorApli = 2 AND intIntervalo = 28 AND strMedida_Intervalo = 'D'"),
                 1);
        QVERIFY(p.abrir("mnuGrupE", [](QDialog& d) {
            for (const char* uso : {"optTipo_0", "optTipo_1"}) {
                marcar(&d, uso);
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVac"), QStringLiteral("ROTAVIRUS")));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGrupoEdad"), QStringLiteral("<01 AÑO")));
                atajo(&d, Qt::Key_A);
            }
        }));
        QVERIFY(p.abrir("mnuBiol", [](QDialog& d) {
            teclear(&d, "txtCod", QStringLiteral("BROT"));
            teclear(&d, "txtNom", QStringLiteral("ROTAVIRUS ORAL"));
            marcar(&d, "optNo");
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuVacXBiol", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla1"), QStringLiteral("ROTAVIRUS ORAL")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla2"), QStringLiteral("ROTAVIRUS")));
            atajo(&d, Qt::Key_A);
            auto* grid = control<QTableWidget>(&d, "grdAsociacion");
            QCOMPARE(grid->rowCount(), 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
            marcar(&d, "chkResumen");
        }));
        QVERIFY(p.abrir("mnuProcedimientos", [](QDialog& d) {
            teclear(&d, "txtCod", QStringLiteral("993503"));
            teclear(&d, "txtNom", QStringLiteral("VACUNACION CONTRA ROTAVIRUS"));
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuProcXvac", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla1"), QStringLiteral("ROTAVIRUS ORAL")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla2"), QStringLiteral("VACUNACION CONTRA ROTAVIRUS")));
            atajo(&d, Qt::Key_A);
        }));
        QVERIFY(p.abrir("mnuViasV", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla1"), QStringLiteral("ROTAVIRUS ORAL")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla2"), QStringLiteral("ORAL")));
            atajo(&d, Qt::Key_A);
        }));
        QVERIFY2(m.textos() == QStringList(7, kExito), qPrintable(m.textos().join('|')));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunaXBiol WHERE strCodBiol = 'BROT' AND strCodVacuna = 'ROT' AND "
                        "logResumen = ?",
                        {true}),
                 1);
        m.limpiar();
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        QVERIFY(p.abrir("mnuKard", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto_P"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpio_P"), QStringLiteral("MEDELLIN")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbPrestadora"), QStringLiteral("HOSPITAL NUEVO")));
            marcar(&d, "optBiol");
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbInsumos"), QStringLiteral("ROTAVIRUS ORAL")));
            if (!control<QRadioButton>(&d, "optOficial")->isChecked())
                marcar(&d, "optOficial");
            auto* lote = control<QComboBox>(&d, "cmbLotes");
            QTest::mouseClick(lote->lineEdit(), Qt::LeftButton);
            QTest::keyClicks(lote->lineEdit(), QStringLiteral("R1"));
            QTest::keyClick(lote, Qt::Key_Tab);
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbLaboratorios"), QStringLiteral("LABORATORIO UNO")));
            auto* presentacion = control<QComboBox>(&d, "cmbTiposPresentacion");
            QVERIFY(presentacion->count() > 0);
            QVERIFY(elegirConTeclado(presentacion, presentacion->itemText(0)));
            auto* forma = control<QComboBox>(&d, "cmbFormasInsumo");
            QVERIFY(forma->count() > 0);
            QVERIFY(elegirConTeclado(forma, forma->itemText(0)));
            teclear(&d, "txtDia_Venc", QStringLiteral("31"));
            teclear(&d, "txtMes_Venc", QStringLiteral("12"));
            teclear(&d, "txtAno_Venc", QStringLiteral("2099"));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoMovto"), QStringLiteral("ENTRADA POR COMPRA")));
            teclear(&d, "txtValUnit", QStringLiteral("5000"));
            teclear(&d, "txtCant_Movi", QStringLiteral("10"));
            atajo(&d, Qt::Key_G);
        }));
        QCOMPARE(contar("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodPrestador = '050010000001' AND "
                        "strCodProducto = 'BROT' AND strNroLote = 'R1' AND strSector = 'O'"),
                 10);

        // 11. The first dose: the person entered in the vaccination window, then on its second tab the
        //     place of application, the vaccine, its lot, vaccinator and the save; the dose is then on
        //     the card and the lot one unit lower in the kardex.
        m.limpiar();
        const QDate nacimiento = QDate::currentDate().addMonths(-3);
        QVERIFY(p.abrir("mnuUsu", [&](QDialog& d) {
            atajo(&d, Qt::Key_I);
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoDoc"), QStringLiteral("REGISTRO CIVIL")));
            teclear(&d, "txtDocIdentidad", QStringLiteral("1001234567"));
            teclear(&d, "txtNombre1", QStringLiteral("ANA"));
            teclear(&d, "txtApellido1", QStringLiteral("PEREZ"));
            teclear(&d, "txtDia_Nac", nacimiento.toString(QStringLiteral("dd")));
            teclear(&d, "txtMes_Nac", nacimiento.toString(QStringLiteral("MM")));
            teclear(&d, "txtAno_Nac", nacimiento.toString(QStringLiteral("yyyy")));
            marcar(&d, "optF");
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpio"), QStringLiteral("MEDELLIN")));
            marcar(&d, "optUrbana");
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoUsuario"), QStringLiteral("SUBSIDIADO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbEPS"), QStringLiteral("SALUD TOTAL")));
            atajo(&d, Qt::Key_G);
            QCOMPARE(m.textos().value(0), QStringLiteral("Usuario adicionado exitosamente"));
            // The dose.
            control<QTabWidget>(&d, "SSTabUsr")->setCurrentIndex(1);
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto_R"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpio_R"), QStringLiteral("MEDELLIN")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbIPS_R"), QStringLiteral("HOSPITAL NUEVO")));
            atajo(&d, Qt::Key_D);
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVacuna_Aplic"), QStringLiteral("ANTIPOLIO")));
            // Leaving the vaccine and the date (today's, as the entry opens) checks them.
            control<QLineEdit>(&d, "txtAno_Aplica")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control<QLineEdit>(&d, "txtAno_Aplica"), Qt::Key_Tab);
            marcar(&d, "optOficial_B");
            auto* lotes = control<QTableWidget>(&d, "grdLotes");
            int fila = -1;
            for (int f = 0; f < lotes->rowCount(); ++f)
                if (lotes->item(f, 2) && lotes->item(f, 2)->text() == QLatin1String("L1"))
                    fila = f;
            QVERIFY2(fila >= 0, qPrintable(m.textos().join('|')));
            QTest::mouseClick(lotes->viewport(), Qt::LeftButton, {},
                              lotes->visualRect(lotes->model()->index(fila, 0)).center());
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVacunador"), QStringLiteral("VACUNADORA UNO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVia"), QStringLiteral("ORAL")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbSitioAplica"), QStringLiteral("BOCA")));
            m.limpiar();
            m.responder(Respuesta::Si);
            atajo(&d, Qt::Key_B);
            QCOMPARE(m.textos(), QStringList({"¿ Están correctos los datos ?", "Aplicación registrada exitosamente",
                                              "Transacción exitosa."}));
            // On the card.
            control<QTabWidget>(&d, "SSTabUsr")->setCurrentIndex(2);
            auto* carne = control<QTableWidget>(&d, "grdCarnet");
            QCOMPARE(carne->item(0, 0)->text(), QStringLiteral("ANTIPOLIO"));
            QCOMPARE(carne->item(0, 1)->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            // Her first dose of ROTAVIRUS, from its lot.
            QCOMPARE(aplicarDosis(d, m, QStringLiteral("ROTAVIRUS"), QStringLiteral("R1")), QStringLiteral("1"));
            QCOMPARE(m.textos(), QStringList({"¿ Están correctos los datos ?", "Aplicación registrada exitosamente",
                                              "Transacción exitosa."}));
        }));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '1001234567' AND strCodVacuna = 'VOP' AND "
                        "strCodTipoApli = 'D' AND intValorApli = 1"),
                 1);
        QCOMPARE(contar("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strNroLote = 'L1'"), 9);
        // In the kardex, the lot shows nine.
        QVERIFY(p.abrir("mnuKard", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto_P"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpio_P"), QStringLiteral("MEDELLIN")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbPrestadora"), QStringLiteral("HOSPITAL NUEVO")));
            marcar(&d, "optBiol");
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbInsumos"), QStringLiteral("ANTIPOLIO ORAL BIVALENTE")));
            if (!control<QRadioButton>(&d, "optOficial")->isChecked())
                marcar(&d, "optOficial");
            auto* grid = control<QTableWidget>(&d, "grdLotes");
            QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("L1"));
            QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("9"));
        }));

        // 12. A second child, a boy of four months, and his dose from the same lot.
        m.limpiar();
        const QDate nacimiento2 = QDate::currentDate().addMonths(-4);
        const QDate primeraRotavirus = nacimiento2.addMonths(2);
        QVERIFY(p.abrir("mnuUsu", [&](QDialog& d) {
            atajo(&d, Qt::Key_I);
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoDoc"), QStringLiteral("REGISTRO CIVIL")));
            teclear(&d, "txtDocIdentidad", QStringLiteral("1009876543"));
            teclear(&d, "txtNombre1", QStringLiteral("LUIS"));
            teclear(&d, "txtApellido1", QStringLiteral("GOMEZ"));
            teclear(&d, "txtDia_Nac", nacimiento2.toString(QStringLiteral("dd")));
            teclear(&d, "txtMes_Nac", nacimiento2.toString(QStringLiteral("MM")));
            teclear(&d, "txtAno_Nac", nacimiento2.toString(QStringLiteral("yyyy")));
            marcar(&d, "optM");
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpio"), QStringLiteral("MEDELLIN")));
            marcar(&d, "optUrbana");
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoUsuario"), QStringLiteral("SUBSIDIADO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbEPS"), QStringLiteral("SALUD TOTAL")));
            atajo(&d, Qt::Key_G);
            QCOMPARE(m.textos().value(0), QStringLiteral("Usuario adicionado exitosamente"));
            control<QTabWidget>(&d, "SSTabUsr")->setCurrentIndex(1);
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto_R"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpio_R"), QStringLiteral("MEDELLIN")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbIPS_R"), QStringLiteral("HOSPITAL NUEVO")));
            atajo(&d, Qt::Key_D);
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVacuna_Aplic"), QStringLiteral("ANTIPOLIO")));
            control<QLineEdit>(&d, "txtAno_Aplica")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control<QLineEdit>(&d, "txtAno_Aplica"), Qt::Key_Tab);
            if (!control<QRadioButton>(&d, "optOficial_B")->isChecked())
                marcar(&d, "optOficial_B");
            auto* lotes = control<QTableWidget>(&d, "grdLotes");
            int fila = -1;
            for (int f = 0; f < lotes->rowCount(); ++f)
                if (lotes->item(f, 2) && lotes->item(f, 2)->text() == QLatin1String("L1"))
                    fila = f;
            QVERIFY2(fila >= 0, qPrintable(m.textos().join('|')));
            QTest::mouseClick(lotes->viewport(), Qt::LeftButton, {},
                              lotes->visualRect(lotes->model()->index(fila, 0)).center());
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVacunador"), QStringLiteral("VACUNADORA UNO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVia"), QStringLiteral("ORAL")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbSitioAplica"), QStringLiteral("BOCA")));
            m.limpiar();
            m.responder(Respuesta::Si);
            atajo(&d, Qt::Key_B);
            QCOMPARE(m.textos(), QStringList({"¿ Están correctos los datos ?", "Aplicación registrada exitosamente",
                                              "Transacción exitosa."}));
            // His first dose of ROTAVIRUS was applied elsewhere at two months, as his paper
            // card says: typed into his history ("I&ngresar" on "&3. Historia de vacunación"),
            // it is no dose of this institution's month. Today he gets the second.
            m.limpiar();
            {
                AlAparecer historia("frmDetallesHistoria", [&](QWidget* h) {
                    auto* vacuna = control<QComboBox>(h, "cmbVacuna_H");
                    vacuna->setFocus();
                    QVERIFY(elegirConTeclado(vacuna, QStringLiteral("ROTAVIRUS")));
                    auto* biologico = control<QComboBox>(h, "cmbBiol_H");
                    biologico->setFocus();
                    QVERIFY(elegirConTeclado(biologico, QStringLiteral("ROTAVIRUS ORAL")));
                    const std::pair<const char*, QString> fecha[] = {
                        {"txtDia_Historia", primeraRotavirus.toString(QStringLiteral("dd"))},
                        {"txtMes_Historia", primeraRotavirus.toString(QStringLiteral("MM"))},
                        {"txtAno_Historia", primeraRotavirus.toString(QStringLiteral("yyyy"))}};
                    for (const auto& [caja, texto] : fecha) {
                        QLineEdit* c = control<QLineEdit>(h, QLatin1String(caja));
                        QTest::mouseClick(c, Qt::LeftButton);
                        QTest::keyClicks(c, texto);
                    }
                    auto* vacunador = control<QComboBox>(h, "cmbVacunador_H");
                    QTest::mouseClick(vacunador, Qt::LeftButton);
                    QTest::keyClicks(vacunador, QStringLiteral("CENTRO DE SALUD"));
                    QCOMPARE(control<QLineEdit>(h, "txtDosis")->text(), QStringLiteral("1"));
                    m.responder(Respuesta::Si);
                    atajo(h, Qt::Key_G);
                });
                control<QTabWidget>(&d, "SSTabUsr")->setCurrentIndex(2);
                atajo(&d, Qt::Key_N);
                QCOMPARE(historia.vistas, 1);
            }
            QCOMPARE(m.textos(), QStringList({"¿Están correctos los datos ?", "Historia adicionada exitosamente"}));
            // Back in the vaccination window once the history window is closed.
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QCOMPARE(aplicarDosis(d, m, QStringLiteral("ROTAVIRUS"), QStringLiteral("R1")), QStringLiteral("2"));
            QCOMPARE(m.textos(), QStringList({"¿ Están correctos los datos ?", "Aplicación registrada exitosamente",
                                              "Transacción exitosa."}));
        }));
        QCOMPARE(contar("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strNroLote = 'L1'"), 8);
        QCOMPARE(contar("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strNroLote = 'R1'"), 8);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '1009876543' AND strCodVacuna = 'ROT' "
                        "AND strCodTipoApli = 'D' AND intValorApli = 1 AND strFechaVacuna = ?",
                        {primeraRotavirus.toString(QStringLiteral("yyyy/MM/dd"))}),
                 1);

        // What the doses typed give: two first doses of ANTIPOLIO this month, both under one year;
        // of ROTAVIRUS, ANA's first and LUIS's second (his first is from his card).
        const QDate hoy = QDate::currentDate();
        const int dosisDelMes = 2;
        const int primerasRotavirus = 1, segundasRotavirus = 1;

        // Report 41, the monthly summary's applied doses of the month.
        m.limpiar();
        QString texto41;
        QVERIFY(p.abrir("mnuConsol", [&](QDialog& d) {
            periodo(d, hoy.year(), hoy.month(), hoy.month());
            texto41 = generar(d, m);
        }));
        QVERIFY2(!texto41.isEmpty(), qPrintable(m.textos().join('|')));
        // vaccine | group | month | first doses | second doses (a column since ROTAVIRUS has them) | total
        QVERIFY2(texto41.contains(QStringLiteral("ANTIPOLIO | <01 AÑO | %1 | %2 | 0 | %2")
                                      .arg(hoy.month())
                                      .arg(dosisDelMes)),
                 qPrintable(texto41));
        QVERIFY2(texto41.contains(QStringLiteral("ROTAVIRUS | <01 AÑO | %1 | %2 | %3 | %4")
                                      .arg(hoy.month())
                                      .arg(primerasRotavirus)
                                      .arg(segundasRotavirus)
                                      .arg(primerasRotavirus + segundasRotavirus)),
                 qPrintable(texto41));
        QVERIFY2(texto41.contains(QStringLiteral("TOTAL GENERAL | %1")
                                      .arg(dosisDelMes + primerasRotavirus + segundasRotavirus)),
                 qPrintable(texto41));

        // 13. The adequate schedule of the under-one group (its one dose), the class colours and
        //     limits, the coverage range of the dose in that group, and MEDELLIN's point on the
        //     department's map.
        m.limpiar();
        m.responder(Respuesta::Si);
        QVERIFY(p.abrir("mnuEsqTerEdad", [](QDialog& d) {
            marcar(&d, "optTipo_1");
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGrupoEdad"), QStringLiteral("<01 AÑO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVac"), QStringLiteral("ANTIPOLIO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoApli"), QStringLiteral("DOSIS")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbNumAplic"), QStringLiteral("1")));
            atajo(&d, Qt::Key_A);
        }));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEsquemasTer WHERE strCodGrupoEdad = 'G00' AND strCodvacuna = 'VOP' AND "
                        "strCodTipoApli = 'D' AND intValorApli = 1 AND logHistoria = ?",
                        {true}),
                 1);
        QCOMPARE(m.textos(), QStringList({"Está seguro de adicionar esta vacuna al esquema terminado de este grupo de "
                                          "edad ?", kExito}));
        DialogosGuionados dialogos;
        const QColor verde(0, 160, 0), amarillo(255, 255, 0), naranja(255, 128, 0), rojo(255, 0, 0);
        m.limpiar();
        {
            AlAparecer colores("frmRiesgos_Colores", [&](QWidget* c) {
                for (const QColor& color : {verde, amarillo, naranja, rojo})
                    dialogos.responderColor(color);
                for (const char* b : {"cmdVerColor1", "cmdVerColor2", "cmdVerColor3", "cmdVerColor4"})
                    clic(control<QPushButton>(c, QLatin1String(b)));
                teclear(c, "txtUtil", QStringLiteral("95"));
                teclear(c, "txtRiesgo", QStringLiteral("80"));
                teclear(c, "txtCritico", QStringLiteral("50"));
                atajo(c, Qt::Key_G);
            });
            QVERIFY(p.abrir("mnuRangos", [&](QDialog& d) {
                clic(control<QPushButton>(&d, "cmdColores"));
                QCOMPARE(colores.vistas, 1);
                // Back in the ranges window once the colours window is closed.
                QApplication::setActiveWindow(&d);
                QVERIFY(QTest::qWaitForWindowActive(&d));
                // The dose in the under-one group, for the history and for the summary.
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVac"), QStringLiteral("ANTIPOLIO")));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGrupoEdad"), QStringLiteral("<01 AÑO")));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoAplic"), QStringLiteral("DOSIS")));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbNumAplic"), QStringLiteral("1")));
                for (const char* k : {"chkTipo_0", "chkTipo_1"})
                    if (!control<QCheckBox>(&d, QLatin1String(k))->isChecked())
                        marcar(&d, k);
                atajo(&d, Qt::Key_G);
            }));
        }
        QVERIFY2(m.textos() == QStringList({"Colores y valores actualizados exitosamente", kExito}),
                 qPrintable(m.textos().join('|')));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRiesgos_Rangos WHERE strcodVacuna = 'VOP' AND strCodGrupoEdad = 'G00' "
                        "AND strCodTipoapli = 'D' AND intNumApli = 1 AND strTipo = 'A'"),
                 1);
        // The point, from the municipalities window's "&Mapa": "&Editar", a click on the picture
        // where MEDELLIN is, its size, "&Grabar".
        const QPoint medellin(150, 200);
        QList<PuntoDibujado> dibujados;
        m.limpiar();
        {
            AlAparecer mapa("frmMapa", [&](QWidget* w) {
                atajo(w, Qt::Key_E);
                QTest::mouseClick(w, Qt::LeftButton, {}, medellin);
                teclear(w, "Text5", QStringLiteral("120"));
                atajo(w, Qt::Key_G);
                dibujados = static_cast<frmMapa*>(w)->modelo();
            });
            QVERIFY(p.abrir("mnuMpios", [](QDialog& d) {
                const char* const listas[] = {"cmbPaises", "cmbRegiones", "cmbDeptos", "cmbSubReg"};
                const QStringList lugar{"COLOMBIA", "ANDINA", "ANTIOQUIA", "VALLE DE ABURRA"};
                for (int i = 0; i < 4; ++i)
                    QVERIFY(elegirConTeclado(control<QComboBox>(&d, QLatin1String(listas[i])), lugar[i]));
                auto* grid = control<QTableWidget>(&d, "grdUbicacion");
                QVERIFY(grid->rowCount() > 0);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(0, 0)).center());
                atajo(&d, Qt::Key_M);
            }));
            QCOMPARE(mapa.vistas, 1);
        }
        QVERIFY2(m.textos().contains(QStringLiteral("Punto ingresado exitosamente")), qPrintable(m.textos().join('|')));
        QCOMPARE(dibujados.size(), 1);
        QCOMPARE(dibujados[0].centro, medellin);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblcaractmpio WHERE strcodmpio = '001' AND strcoordX = ? AND "
                        "strcoordY = ? AND strtampunto = '120'",
                        {QString::number(medellin.x() * frmMapa::kTwipsPorPixel),
                         QString::number(medellin.y() * frmMapa::kTwipsPorPixel)}),
                 1);

        // What the two children give in the under-one group: both with the dose.
        const int poblacionG00 = 2, vacunadosG00 = 2;
        const QString coberturaG00 = QStringLiteral("100");

        // Report 12, the coverage detail: the dose of the schedule in the vaccine's history group.
        m.limpiar();
        QString texto12;
        QVERIFY(p.abrir("mnuCober", [&](QDialog& d) {
            auto* r = qobject_cast<frmConfig_Reportes*>(&d);
            QVERIFY(r);
            QTest::mouseClick(r->opciones().optDetalle, Qt::LeftButton, {}, QPoint(6, r->opciones().optDetalle->height() / 2));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVac"), QStringLiteral("ANTIPOLIO")));
            texto12 = generar(d, m);
        }));
        // group | from | to | sex | application | number | population | vaccinated | coverage
        QVERIFY2(texto12.contains(QStringLiteral("<01 AÑO | 0 Años | 0 Años | A | DOSIS | 1 | %1 | %2 | %3.00")
                                      .arg(poblacionG00)
                                      .arg(vacunadosG00)
                                      .arg(coberturaG00)),
                 qPrintable(m.textos().join('|') + texto12));

        // Report 13, the adequate schedules' coverage, and its map (131) on the department.
        m.limpiar();
        QString texto13;
        QVERIFY(p.abrir("mnuCober", [&](QDialog& d) {
            auto* r = qobject_cast<frmConfig_Reportes*>(&d);
            QVERIFY(r);
            QTest::mouseClick(r->opciones().optResumen, Qt::LeftButton, {}, QPoint(6, r->opciones().optResumen->height() / 2));
            texto13 = generar(d, m);
        }));
        // under the group: vaccine | application | number | population | vaccinated | coverage
        QVERIFY2(texto13.contains(QStringLiteral("Grupo de edad: G00 - <01 AÑO")), qPrintable(texto13));
        const QRegularExpression fila13(QStringLiteral("ANTIPOLIO \\| DOSIS \\| 1 \\| (\\d+) \\| (\\d+) \\| ([0-9.]+)"));
        const QRegularExpressionMatch cifras13 = fila13.match(texto13);
        QVERIFY2(cifras13.hasMatch(), qPrintable(m.textos().join('|') + texto13));
        QCOMPARE(cifras13.captured(1).toInt(), poblacionG00);
        QCOMPARE(cifras13.captured(2).toInt(), vacunadosG00);
        QCOMPARE(cifras13.captured(3), coberturaG00 + QStringLiteral(".00"));

        m.limpiar();
        std::optional<ModMapas::AnalisisMapa> analisis;
        QStringList marco;
        {
            AlAparecer mapa("frmMapa", [&](QWidget* w) {
                analisis = static_cast<frmMapa*>(w)->analisis();
                for (const char* c : {"txtPob", "txtVac", "txtCob"})
                    marco << control<QLineEdit>(w, QLatin1String(c))->text();
            });
            QVERIFY(p.abrir("mnuCober", [&](QDialog& d) {
                auto* r = qobject_cast<frmConfig_Reportes*>(&d);
                QVERIFY(r);
                QTest::mouseClick(r->opciones().optMapa, Qt::LeftButton, {}, QPoint(6, r->opciones().optMapa->height() / 2));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto"), QStringLiteral("ANTIOQUIA")));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVac_Mapa"), QStringLiteral("ANTIPOLIO")));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGEdad_Mapa"), QStringLiteral("<01 AÑO")));
                atajo(&d, Qt::Key_G);
            }));
            QVERIFY2(mapa.vistas == 1, qPrintable(m.textos().join('|')));
        }
        // The map's general figures are report 13's for the same vaccine, group and dose.
        QCOMPARE(marco.value(0), cifras13.captured(1));
        QCOMPARE(marco.value(1), cifras13.captured(2));
        QCOMPARE(marco.value(2).toDouble(), cifras13.captured(3).toDouble());
        QVERIFY(analisis);
        QCOMPARE(analisis->lugares.size(), 1);
        QCOMPARE(analisis->lugares[0].punto.nombre, QStringLiteral("MEDELLIN"));
        QCOMPARE(analisis->lugares[0].poblacion, poblacionG00);
        QCOMPARE(analisis->lugares[0].color, verde);  // 100 % is above the "Util" limit of 95

        // 14. The ages and the adequate schedules, from "&Utilidades": the batch update counts a
        //     group in its own unit, so the months' group 1 to 11 carries the children's schedule.
        m.limpiar();
        QVERIFY(p.abrir("mnuGEG", [](QDialog& d) {
            teclear(&d, "txtCodigo", QStringLiteral("G01"));
            teclear(&d, "txtDescrip", QStringLiteral("DE 1 A 11 MESES"));
            teclear(&d, "txtMin", QStringLiteral("1"));
            marcar(&d, "optMediEdad_Ini_1");
            teclear(&d, "txtMax", QStringLiteral("11"));
            for (const char* sexo : {"chkF", "chkM"})
                if (!control<QCheckBox>(&d, QLatin1String(sexo))->isChecked())
                    marcar(&d, sexo);
            atajo(&d, Qt::Key_G);
        }));
        m.responder(Respuesta::Si);
        QVERIFY(p.abrir("mnuEsqTerEdad", [](QDialog& d) {
            marcar(&d, "optTipo_1");
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGrupoEdad"), QStringLiteral("DE 1 A 11 MESES")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVac"), QStringLiteral("ANTIPOLIO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoApli"), QStringLiteral("DOSIS")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbNumAplic"), QStringLiteral("1")));
            atajo(&d, Qt::Key_A);
        }));
        QVERIFY2(m.textos().endsWith(kExito), qPrintable(m.textos().join('|')));
        m.limpiar();
        QVERIFY(p.abrir("mnuActEDA", [&](QDialog& d) {
            clic(control<QRadioButton>(&d, "optActuali0"));
            atajo(&d, Qt::Key_A);
            clic(control<QRadioButton>(&d, "optActuali2"));
            m.responder(Respuesta::Si);
            m.responder(Respuesta::Si);
            atajo(&d, Qt::Key_A);
        }));
        QVERIFY2(m.textos().contains(QStringLiteral("Actualización de edades exitosa")) &&
                     m.textos().last() == QStringLiteral("Actualización de esquemas adecuados exitosa"),
                 qPrintable(m.textos().join('|')));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE logEsquemaCompleto = ?", {true}), 2);

        // Report 14, the adequate schedules of the last update counted for the request, and its
        // "Gráfico" on the under-one group, the one with a coverage range.
        m.limpiar();
        QString texto14;
        m.responder(Respuesta::Si);  // the last update's date and time
        QVERIFY(p.abrir("mnuEsqueTer", [&](QDialog& d) { texto14 = generar(d, m); }));
        // code | group | from | to | population | complete schedule | coverage: both children in each
        for (const QString& fila : {QStringLiteral("G00 | <01 AÑO | 0 Años | 0 Años"),
                                    QStringLiteral("G01 | DE 1 A 11 MESES | 1 Meses | 11 Meses")})
            QVERIFY2(texto14.contains(fila + QStringLiteral(" | %1 | %2 | %3.00")
                                                 .arg(poblacionG00)
                                                 .arg(vacunadosG00)
                                                 .arg(coberturaG00)),
                     qPrintable(m.textos().join('|') + texto14));
        m.limpiar();
        analisis.reset();
        marco.clear();
        {
            AlAparecer mapa("frmMapa", [&](QWidget* w) {
                analisis = static_cast<frmMapa*>(w)->analisis();
                for (const char* c : {"txtPob", "txtVac", "txtCob"})
                    marco << control<QLineEdit>(w, QLatin1String(c))->text();
            });
            QVERIFY(p.abrir("mnuEsqueTer", [&](QDialog& d) {
                marcar(&d, "optFormaRep_1");
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto"), QStringLiteral("ANTIOQUIA")));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGrupoEdad_Ter"), QStringLiteral("<01 AÑO")));
                atajo(&d, Qt::Key_G);
            }));
            QVERIFY2(mapa.vistas == 1, qPrintable(m.textos().join('|')));
        }
        QCOMPARE(marco, QStringList({QString::number(poblacionG00), QString::number(vacunadosG00), coberturaG00}));
        QVERIFY(analisis);
        QCOMPARE(analisis->lugares.size(), 1);
        QCOMPARE(analisis->lugares[0].color, verde);

        // 15. The month closing of the official biologicals at the institution: the month of its
        //     first movement is offered, reviewed and closed.
        m.limpiar();
        QVERIFY(p.abrir("mnuCierreMes", [&](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpio"), QStringLiteral("MEDELLIN")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbIPS"), QStringLiteral("HOSPITAL NUEVO")));
            QCOMPARE(control<QLineEdit>(&d, "txtAno")->text(), QString::number(hoy.year()));
            QCOMPARE(control<QLineEdit>(&d, "txtMes")->text().toInt(), hoy.month());
            if (hoy.day() < hoy.daysInMonth())
                m.responder(Respuesta::Si);  // the month has not ended yet
            m.responder(Respuesta::Si);
            atajo(&d, Qt::Key_R);
        }));
        QVERIFY2(m.textos().contains(QStringLiteral("Cierre de mes exitoso")), qPrintable(m.textos().join('|')));

        // Report 43, the month's movement of the biological: the receipt, the doses applied, the balance.
        m.limpiar();
        QString texto43;
        QVERIFY(p.abrir("mnuResxBiol", [&](QDialog& d) {
            periodo(d, hoy.year(), hoy.month(), hoy.month());
            texto43 = generar(d, m);
        }));
        // code | product | previous | in | distributed | applied | lost | balance
        const int recibidas = 10, aplicadas = 2;
        QVERIFY2(texto43.contains(QStringLiteral("BVOP | ANTIPOLIO ORAL BIVALENTE | 0 | %1 | 0 | %2 | 0 | %3")
                                      .arg(recibidas)
                                      .arg(aplicadas)
                                      .arg(recibidas - aplicadas)),
                 qPrintable(m.textos().join('|') + texto43));

        // Reports 17 and 16: the persons of the group up to date with the vaccine (both children)
        // and not up to date (none).
        m.limpiar();
        QString texto17;
        QVERIFY(p.abrir("mnuPoVacu", [&](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVac"), QStringLiteral("ANTIPOLIO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGrupoEdadXVac"), QStringLiteral("<01 AÑO")));
            texto17 = generar(d, m);
        }));
        // type | names | sex | birth | age | the date of the dose
        const QString fechaDosis = hoy.toString(QStringLiteral("dd/MM/yyyy"));
        for (const QString& fila :
             {QStringLiteral("RC | GOMEZ  LUIS  | M | %1 | 4 | %2").arg(nacimiento2.toString(QStringLiteral("dd/MM/yyyy")), fechaDosis),
              QStringLiteral("RC | PEREZ  ANA  | F | %1 | 3 | %2").arg(nacimiento.toString(QStringLiteral("dd/MM/yyyy")), fechaDosis)})
            QVERIFY2(texto17.contains(fila), qPrintable(m.textos().join('|') + texto17));
        QVERIFY2(texto17.contains(QStringLiteral("Total registros: 2")), qPrintable(texto17));
        m.limpiar();
        QString texto16;
        QVERIFY(p.abrir("mnuPobSinVac", [&](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVac"), QStringLiteral("ANTIPOLIO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGrupoEdadXVac"), QStringLiteral("<01 AÑO")));
            texto16 = generar(d, m);
        }));
        QVERIFY(texto16.isEmpty());
        QCOMPARE(m.respuestasPendientes(), 0);
        QCOMPARE(m.textos().last(), QStringLiteral("No existen registros con los criterios seleccionados"));

        // 16. The official population of the municipality this year, age 0: 500 boys and 480 girls.
        //     Saved, it is also the programming of the first dose in the under-one group.
        const int ninos = 500, ninas = 480;
        m.limpiar();
        QVERIFY(p.abrir("mnuProg", [&](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDeptos"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpios"), QStringLiteral("MEDELLIN")));
            QLineEdit* ano = control<QLineEdit>(&d, QStringLiteral("txtAño"));
            escribir(ano, QString::number(hoy.year()));
            QTest::keyClick(ano, Qt::Key_Tab);
            auto* g = control<QTableWidget>(&d, "grdPoblacion_O");
            const std::pair<int, int> cifras[] = {{1, ninos}, {4, ninas}};
            for (const auto& [columna, cifra] : cifras) {
                g->setFocus();
                g->setCurrentCell(1, columna);  // row 1: age 0
                const QString t = QString::number(cifra);
                QTest::keyClicks(g, t.left(1));
                QWidget* caja = QApplication::focusWidget();
                QTest::keyClicks(caja, t.mid(1));
                QTest::keyClick(caja, Qt::Key_Return);
            }
            QCOMPARE(textoCeldaProg(g, 1, 9), QString::number(ninos + ninas));
            m.responder(Respuesta::Si);
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY2(m.textos().contains(QStringLiteral("Población oficial almacenada exitosamente")),
                 qPrintable(m.textos().join('|')));
        QCOMPARE(contar("SELECT intNroPersonas FROM tblProgramacion WHERE strTipoProg = 'O' AND strCodVacuna = 'VOP' "
                        "AND strCodGrupoEdad = 'G00' AND strCodTipoApli = 'D' AND intValorApli = 1"),
                 ninos + ninas);

        // Report 81, the programmatic coverage of the year to this month: the summary's doses
        // against the programming.
        m.limpiar();
        QString texto81;
        QVERIFY(p.abrir("mnuCobProg", [&](QDialog& d) {
            periodo(d, hoy.year(), 1, hoy.month());
            texto81 = generar(d, m);
        }));
        // group | application | number | programmed | vaccinated | coverage
        const QString cobertura81 = QString::number(100.0 * dosisDelMes / (ninos + ninas), 'f', 2);
        QVERIFY2(texto81.contains(QStringLiteral("<01 AÑO | DOSIS | 1 | %1 | %2 | %3")
                                      .arg(ninos + ninas)
                                      .arg(dosisDelMes)
                                      .arg(cobertura81)),
                 qPrintable(m.textos().join('|') + texto81));

        // Report 83 compares the first and the last doses of the summary in the span, for the
        // vaccines of more than one dose: ANTIPOLIO has one. Last year has no dose (LUIS's first
        // ROTAVIRUS is on his card, not in the summary), so that report is empty, and the window
        // says what it counts.
        m.limpiar();
        QString texto83;
        QVERIFY(p.abrir("mnuConti_desercion", [&](QDialog& d) {
            periodo(d, hoy.year() - 1, 1, 12);
            texto83 = generar(d, m);
        }));
        QVERIFY(texto83.isEmpty());
        QCOMPARE(m.respuestasPendientes(), 0);  // the paper was asked before the empty report
        QVERIFY2(m.textos().endsWith(avisoCatalogoReporte(83, Desenlace::SinFilas, QString(), false)) &&
                     m.textos().contains(QStringLiteral("No existen registros con los criterios seleccionados")),
                 qPrintable(m.textos().join('|')));
        // This year: ANA's first dose of ROTAVIRUS against LUIS's second, the last of its schedule.
        m.limpiar();
        QVERIFY(p.abrir("mnuConti_desercion", [&](QDialog& d) {
            periodo(d, hoy.year(), 1, hoy.month());
            texto83 = generar(d, m);
        }));
        const int primerasRot = primerasRotavirus, ultimasRot = segundasRotavirus, ultimaDosisRot = 2;  // its schedule's last
        const QString desercionRot = QString::number(100.0 * (primerasRot - ultimasRot) / primerasRot, 'f', 2);
        // vaccine | group | (department and municipality, not chosen, blank) | first doses |
        // last dose | last doses | dropout %
        QVERIFY2(texto83.contains(QStringLiteral("ROTAVIRUS | <01 AÑO | %1 | %2 | %3 | %4")
                                      .arg(primerasRot)
                                      .arg(ultimaDosisRot)
                                      .arg(ultimasRot)
                                      .arg(desercionRot)),
                 qPrintable(m.textos().join('|') + texto83));
        QVERIFY2(!texto83.contains(QStringLiteral("ANTIPOLIO")), qPrintable(texto83));
        m.limpiar();

        // Report 88, the risk evaluation of the municipalities in the critical class (2 doses of
        // 980 programmed is far below the limit of 50 % spread over the months), then its map.
        m.limpiar();
        QString texto88;
        auto riesgos = [&](QDialog& d, bool mapa) {
            periodo(d, hoy.year(), 1, hoy.month());
            if (mapa) {
                marcar(&d, "optFormaRep_1");
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto"), QStringLiteral("ANTIOQUIA")));
            }
            marcar(&d, "optCob_3");
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVac"), QStringLiteral("ANTIPOLIO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGEdadProg"), QStringLiteral("<01 AÑO")));
        };
        QVERIFY(p.abrir("mnuRiesgos", [&](QDialog& d) {
            riesgos(d, false);
            texto88 = generar(d, m);
        }));
        // subregion | municipality | year | programmed | vaccinated | coverage
        QVERIFY2(texto88.contains(QStringLiteral("VALLE DE ABURRA | MEDELLIN | %1 | %2 | %3 | %4")
                                      .arg(hoy.year())
                                      .arg(ninos + ninas)
                                      .arg(dosisDelMes)
                                      .arg(cobertura81)),
                 qPrintable(m.textos().join('|') + texto88));
        m.limpiar();
        analisis.reset();
        marco.clear();
        {
            AlAparecer mapa("frmMapa", [&](QWidget* w) {
                analisis = static_cast<frmMapa*>(w)->analisis();
                for (const char* c : {"txtPob", "txtVac", "txtCob"})
                    marco << control<QLineEdit>(w, QLatin1String(c))->text();
            });
            QVERIFY(p.abrir("mnuRiesgos", [&](QDialog& d) {
                riesgos(d, true);
                atajo(&d, Qt::Key_G);
            }));
            QVERIFY2(mapa.vistas == 1, qPrintable(m.textos().join('|')));
        }
        QCOMPARE(marco.value(0), QString::number(ninos + ninas));
        QCOMPARE(marco.value(1), QString::number(dosisDelMes));
        QCOMPARE(QString::number(marco.value(2).toDouble(), 'f', 2), cobertura81);
        QVERIFY(analisis);
        QCOMPARE(analisis->lugares.size(), 1);
        QCOMPARE(analisis->lugares[0].color, rojo);

        // The monthly-summary export of the month for another installation: the applied doses'
        // file holds the month's row of the two doses.
        m.limpiar();
        QTemporaryDir carpeta;
        const QString vac = carpeta.filePath(QStringLiteral("VAC.txt"));
        m.responder(Respuesta::Si);  // what the export carries
        QVERIFY(p.abrir("mnuRM", [&](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbPaises"), QStringLiteral("COLOMBIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpio"), QStringLiteral("MEDELLIN")));
            teclear(&d, "txtAno", QString::number(hoy.year()));
            teclear(&d, "txtMes", QString::number(hoy.month()));
            for (const char* n : {"VAC.txt", "SAL.txt", "JER.txt", "ETM.txt"})
                dialogos.responderRuta(carpeta.filePath(QString::fromLatin1(n)));
            atajo(&d, Qt::Key_G);
        }));
        QFile archivo(vac);
        QVERIFY2(archivo.open(QIODevice::ReadOnly), qPrintable(m.textos().join('|') + dialogos.titulosVistos().join('|')));
        // place of application, institution, insurer, regime, year, month, residence, vaccine,
        // application, group, doses, …: a line for each vaccine and application, CRLF
        const QString linea = QStringLiteral("057,01,05,01,001,050010000001,EPS001,2,%1,%2,057,05,001,%3,D,%4,G00,%5,0,01,01,6,5,O,\r\n");
        auto lineaVac = [&](const char* vacuna, int numero, int dosis) {
            return linea.arg(hoy.year()).arg(hoy.month()).arg(QLatin1String(vacuna)).arg(numero).arg(dosis);
        };
        QCOMPARE(QString::fromLatin1(archivo.readAll()), lineaVac("ROT", 1, primerasRotavirus) +
                                                             lineaVac("ROT", 2, segundasRotavirus) +
                                                             lineaVac("VOP", 1, dosisDelMes));
        QVERIFY2(m.textos().contains(QStringLiteral("Se exportaron 3 registros. \nen el archivo plano ") + vac),
                 qPrintable(m.textos().join('|')));

        // Report 47, the completed schedules of the month: the schedule completed for the monthly
        // summary in the months' group, the update's item 4 for the institution, then the report.
        m.limpiar();
        m.responder(Respuesta::Si);
        QVERIFY(p.abrir("mnuEsqTerEdad", [](QDialog& d) {
            if (!control<QRadioButton>(&d, "optTipo_0")->isChecked())
                marcar(&d, "optTipo_0");
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGrupoEdad"), QStringLiteral("DE 1 A 11 MESES")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVac"), QStringLiteral("ANTIPOLIO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoApli"), QStringLiteral("DOSIS")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbNumAplic"), QStringLiteral("1")));
            atajo(&d, Qt::Key_A);
        }));
        QVERIFY2(m.textos().endsWith(kExito), qPrintable(m.textos().join('|')));
        m.limpiar();
        QVERIFY(p.abrir("mnuActEDA", [&](QDialog& d) {
            clic(control<QRadioButton>(&d, "optActuali3"));
            teclear(&d, "txtMes", QString::number(hoy.month()));
            teclear(&d, "txtAno", QString::number(hoy.year()));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbIps"), QStringLiteral("HOSPITAL NUEVO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGrupoEdad"), QStringLiteral("DE 1 A 11 MESES")));
            m.responder(Respuesta::Si);
            atajo(&d, Qt::Key_A);
        }));
        QVERIFY2(m.textos().endsWith(kExito), qPrintable(m.textos().join('|')));
        m.limpiar();
        QString texto47;
        m.responder(Respuesta::Si);  // the item's advice on the update
        QVERIFY(p.abrir("mnuResEsqTer", [&](QDialog& d) {
            periodo(d, hoy.year(), hoy.month(), hoy.month());
            texto47 = generar(d, m);
        }));
        // code | group | completed schedules: both children have the group's one dose
        const int completos = 2;
        QVERIFY2(texto47.contains(QStringLiteral("G01 | DE 1 A 11 MESES | %1").arg(completos)) &&
                     texto47.contains(QStringLiteral("TOTAL GENERAL | %1").arg(completos)),
                 qPrintable(m.textos().join('|') + texto47));

        QVERIFY(m.sinRespuesta().isEmpty());
        QCOMPARE(m.respuestasPendientes(), 0);
        p.w.reset();
        gConexion.cerrar();
    }
};

QTEST_MAIN(TstPrimerDia)
#include "tst_primer_dia.moc"
