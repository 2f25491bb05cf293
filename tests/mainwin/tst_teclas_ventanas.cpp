// Every window of the program: as it opens, and on each page of each of its tab
// rows, no two controls, tabs or menus in sight share an access key (Alt and the
// underlined letter); each key reaches what its caption says at the first press.
// One row per window: each item of the main window's menus that opens one (with
// the item's parameters, for one window class shows other controls per item), and
// each window that another window or the start opens, made as its opener makes it.
// The states of the windows with a menu bar of their own are in tst_teclas_acceso.
//
// The windows are looked at on the embedded engine alone: no window shows, hides
// or names a control with an access key by the engine it works on. They share one
// database and one main window, made once, as the person opens one window after
// another: a window's rows cost what its own opening costs, and no more.

#include "FixturaPrincipal.h"
#include "MensajesGuionados.h"
#include "MenuPrincipal.h"
#include "TeclasAcceso.h"
#include "VentanasPrincipal.h"
#include "Frmcriterios.h"
#include "VentanaAyuda.h"
#include "VentanaConexion.h"
#include "frmAbout.h"
#include "frmAuditoriaResumenes.h"
#include "frmBuscarUsr.h"
#include "frmCapturaEntorno.h"
#include "frmCitas.h"
#include "frmDetallesHistoria.h"
#include "frmEPS.h"
#include "frmEsquemaVac.h"
#include "frmFuenteDatos.h"
#include "frmMain.h"
#include "frmMapa.h"
#include "frmMovimientosLote.h"
#include "frmMpios_Riesgo.h"
#include "frmRechazados.h"
#include "frmReemplazar.h"
#include "frmRegistro.h"
#include "frmRiesgos_Colores.h"
#include "frmSplash.h"
#include "frmUsuarios.h"
#include "frmUsuarios_Conglo.h"
#include "frmUsuarios_Resp.h"
#include "frmVac_Sugeridas.h"
#include "frmgraf.h"
#include "reportes/VentanaReporte.h"

#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace vk;
using namespace vk::prueba;

namespace {

// While a window is looked at, another window that a turn of its tabs opens (the
// vaccination window's search, on a page that needs a person) is closed as it
// shows, as the person would close it.
class CierraOtras : public QObject {
public:
    explicit CierraOtras(QWidget* ventana) : ventana_(ventana) { qApp->installEventFilter(this); }
    ~CierraOtras() override { qApp->removeEventFilter(this); }
    // Whether one was closed since the last call.
    bool cerroAlguna() { return std::exchange(cerro_, false); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o != ventana_)
            if (auto* d = qobject_cast<QDialog*>(o); d && d->isWindow()) {
                cerro_ = true;
                QTimer::singleShot(0, d, [d] { d->reject(); });
            }
        return false;
    }

private:
    QWidget* ventana_;
    bool cerro_ = false;
};

// The keys shared in the window on each page of each tab row in sight, every page
// of one row with every page of the others (a row on a page, when its page shows),
// each named with the pages it was found on. Each page is turned to as the person
// turns to it; a page the window keeps from being turned to now (it waits for
// data) is looked at all the same, turned to without the window's reaction, for
// its controls take their keys once it opens.
void enCadaPagina(QWidget* w, const QString& estado, QList<QTabWidget*> vistas, CierraOtras& cierra, QStringList& r)
{
    QTabWidget* pestanas = nullptr;
    for (QTabWidget* t : w->findChildren<QTabWidget*>())
        if (t->isVisible() && !vistas.contains(t)) {
            pestanas = t;
            break;
        }
    if (!pestanas) {
        for (const QString& t : teclasRepetidas(w))
            r.append(estado + QStringLiteral(": ") + t);
        return;
    }
    vistas.append(pestanas);
    const int antes = pestanas->currentIndex();
    for (int i = 0; i < pestanas->count(); ++i) {
        if (!pestanas->isTabVisible(i))
            continue;
        pestanas->setCurrentIndex(i);
        QCoreApplication::processEvents();
        // The window closed on the turn handed the activation elsewhere.
        if (cierra.cerroAlguna() || QApplication::activeWindow() != w) {
            QApplication::setActiveWindow(w);
            if (!QTest::qWaitForWindowActive(w))
                r.append(estado + QStringLiteral(": la ventana no volvió a activarse"));
        }
        if (pestanas->currentIndex() != i) {
            const QSignalBlocker sinReaccion(pestanas);
            pestanas->setCurrentIndex(i);
            QCoreApplication::sendPostedEvents();
        }
        if (pestanas->currentIndex() != i) {
            r.append(estado + QStringLiteral(": la pestaña ") + pestanas->tabText(i) +
                     QStringLiteral(" no se abrió"));
            continue;
        }
        enCadaPagina(w, estado + QStringLiteral(", ") + pestanas->tabText(i), vistas, cierra, r);
    }
    const QSignalBlocker sinReaccion(pestanas);
    pestanas->setCurrentIndex(antes);
}

// The keys shared in the window, shown and made the active one, as it opens and on
// each page of its tab rows; it is hidden again at the end.
QStringList faltasDe(QDialog& d)
{
    d.show();
    QApplication::setActiveWindow(&d);
    if (!QTest::qWaitForWindowActive(&d))
        return {QStringLiteral("la ventana no se activó")};
    QStringList r;
    CierraOtras cierra(&d);
    enCadaPagina(&d, QStringLiteral("al abrir"), {}, cierra, r);
    d.hide();
    return r;
}

// What the windows that other windows open are made with: a vaccination window
// and the record of a person in it; and, for the installation's window on a new
// database, built-in accounts that have no password yet.
struct Apertura {
    ~Apertura()
    {
        if (sinClaves_)
            clavesIncorporadasNuevas() = ClavesIncorporadasNuevas{};
    }
    frmUsuarios& vacunacion()
    {
        if (!vacunacion_)
            vacunacion_ = std::make_unique<frmUsuarios>();
        return *vacunacion_;
    }
    void cuentasSinClave()
    {
        sinClaves_ = true;
        clavesIncorporadasNuevas().falta = [](bool, bool* ok) {
            if (ok)
                *ok = true;
            return true;
        };
        clavesIncorporadasNuevas().guardar = [](const QString&, const QString&, bool, ClavesNoGuardadas*,
                                                const std::function<bool()>&) {
            return false;
        };
    }
    RegistroVacunacionActual registro;

private:
    std::unique_ptr<frmUsuarios> vacunacion_;
    bool sinClaves_ = false;
};

using Fabrica = std::function<std::unique_ptr<QDialog>(Apertura&)>;

template <class T, class... A>
Fabrica hacer(A... a)
{
    return [=](Apertura&) { return std::unique_ptr<QDialog>(new T(a...)); };
}

// The windows that other windows or the start open, each made as its opener makes
// it (with empty data where it needs some), by class name.
//
// Not here: the events of a biological the person has contraindications for (the
// dose entry's own window, made only when the lot chosen is contraindicated; its
// one control with a key is "&Cerrar").
const QList<std::pair<const char*, Fabrica>>& otrasVentanas()
{
    using D = std::unique_ptr<QDialog>;
    static const QList<std::pair<const char*, Fabrica>> l{
        {"frmBuscarUsr", [](Apertura& a) { return D(new frmBuscarUsr(&a.vacunacion())); }},
        {"frmDetallesHistoria", [](Apertura& a) { return D(new frmDetallesHistoria(a.vacunacion())); }},
        {"frmVac_Sugeridas", [](Apertura& a) { return D(new frmVac_Sugeridas(a.registro)); }},
        {"frmCitas", [](Apertura& a) { return D(new frmCitas(a.registro)); }},
        {"frmUsuarios_Resp", [](Apertura& a) { return D(new frmUsuarios_Resp(a.registro.paciente)); }},
        {"frmUsuarios_Conglo", [](Apertura& a) { return D(new frmUsuarios_Conglo(a.registro.paciente)); }},
        {"frmReemplazar", hacer<frmReemplazar>()},
        {"frmEsquemaVac",
         [](Apertura&) { return D(new frmEsquemaVac(QStringLiteral("VX"), QStringLiteral("VACUNA X"), [] {})); }},
        {"frmRegimenesXEps",
         hacer<frmRegimenesXEps>(QStringLiteral("057"), QStringLiteral("EPS001"), QStringLiteral("SALUD"))},
        {"frmMovimientosLote", hacer<frmMovimientosLote>(DatosLoteMovimientos{})},
        {"frmRechazados", hacer<frmRechazados>(ContextoRechazados{})},
        {"frmAuditoria_Detalles", hacer<frmAuditoria_Detalles>(auditoria::Filtro{})},
        {"frmAuditorias_ComoAjustar", hacer<frmAuditorias_ComoAjustar>()},
        {"frmgraf", hacer<frmgraf>(EquipoGrafica{}, QStringLiteral("2026"), QStringLiteral("01"))},
        {"frmgrafcon", hacer<frmgrafcon>(EquipoGrafica{}, QStringLiteral("2026"), QStringLiteral("01"))},
        {"Frmcriterios", hacer<Frmcriterios>(EquipoGrafica{})},
        {"frmMapa", hacer<frmMapa>(QString(), QStringLiteral("Mapa"))},
        {"frmMpios_Riesgo", hacer<frmMpios_Riesgo>(QStringLiteral("001"), QStringLiteral("MEDELLIN"))},
        {"frmRiesgos_Colores", hacer<frmRiesgos_Colores>()},
        {"VentanaAyuda", hacer<VentanaAyuda>()},
        {"VentanaReporte",
         [](Apertura&) {
             return D(new reportes::VentanaReporte({reportes::PaginaReporte{}}, reportes::Papel::Carta, true,
                                                   QStringLiteral("Informe")));
         }},
        {"VentanaConexion", hacer<VentanaConexion>(ParametrosConexion{})},
        {"frmSplash", hacer<frmSplash>()},
        {"frmRegistro", hacer<frmRegistro>()},
        {"frmFuenteDatos", hacer<frmFuenteDatos>()},
        {"frmCapturaEntorno", hacer<frmCapturaEntorno>()},
        // with the built-in accounts' passwords, as a new database opens it
        {"frmCapturaEntorno claves",
         [](Apertura& a) {
             a.cuentasSinClave();
             return D(new frmCapturaEntorno(nullptr, true));
         }},
        {"frmAbout2", hacer<frmAbout2>()},
    };
    return l;
}

}  // namespace

class TstTeclasVentanas : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;
    std::unique_ptr<MensajesGuionados> mensajes;
    std::unique_ptr<DialogosGuionados> dialogos;
    std::unique_ptr<VentanasVistas> vistas;
    std::unique_ptr<frmMain> principal;

private slots:
    // An account of the administrators' profile with every right (the change of
    // one's own password is refused to the built-in accounts), a run of the adequate
    // schedules (their report is refused before the first), and the main window.
    void initTestCase()
    {
        QVERIFY(abrirBase(bd));
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("01")));
        sesion(QStringLiteral("ANA"), QStringLiteral("01"), true);
        QVERIFY(fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true}));
        QVERIFY(fijar(QStringLiteral("INSERT INTO rpt_EsquemasAdecuados (CODIGO_GRUPOEDAD, FECHA_EJECUCION, "
                                     "HORA_EJECUCION) VALUES ('0001', '2026/01/05', '10:00')")));
        mensajes = std::make_unique<MensajesGuionados>();
        dialogos = std::make_unique<DialogosGuionados>();
        vistas = std::make_unique<VentanasVistas>();
        principal = std::make_unique<frmMain>();
        principal->MDIForm_Load();
    }
    void cleanupTestCase()
    {
        principal.reset();
        vistas.reset();
        dialogos.reset();
        mensajes.reset();
        gConexion.cerrar();
    }
    void init() { mensajes->limpiar(); }

    // One row per menu item that opens a window, then one per window another
    // window or the start opens.
    void cadaVentana_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("otra");
        for (const ItemMenu& it : itemsMenuPrincipal())
            if (!it.ventana.isEmpty() && itemDisponible(it))
                QTest::newRow(qPrintable(it.control + u' ' + it.ventana)) << it.control << -1;
        for (int i = 0; i < otrasVentanas().size(); ++i)
            QTest::newRow(otrasVentanas()[i].first) << QString() << i;
    }
    void cadaVentana()
    {
        QFETCH(QString, item);
        QFETCH(int, otra);
        QStringList faltas;
        if (otra >= 0) {
            Apertura apertura;
            std::unique_ptr<QDialog> d = otrasVentanas()[otra].second(apertura);
            faltas = faltasDe(*d);
        } else {
            // Opened from its menu item, as the person opens it: a question before
            // the window is answered yes.
            bool vista = false;
            vistas->alMostrar = [&](QDialog& d) {
                vista = true;
                faltas = faltasDe(d);
            };
            const ItemMenu* it = buscarItemMenu(item);
            QVERIFY(it);
            if (it->pregunta && !it->pregunta->soloAviso)
                mensajes->responder(Respuesta::Si);
            const bool abrio = principal->ejecutarItem(item);
            vistas->alMostrar = {};
            QVERIFY(abrio);
            QVERIFY2(vista, qPrintable(mensajes->textos().join(u'|')));
        }
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TstTeclasVentanas t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_teclas_ventanas.moc"
