// A window destroyed with the focus in one of its controls runs none of its focus
// handlers: every window with focus handlers, run as the program runs it (the main
// window's menu item, and the windows those open, each in its own loop and destroyed
// by its opener as the loop returns), is closed with Escape and destroyed once with
// the focus in each control that has a handler; the count of handlers run and the
// messages shown do not change from its closing on. Under AddressSanitizer nothing
// freed is read meanwhile.
#include "AyudasVentanasVacunas.h"
#include "FixturaPrincipal.h"
#include "Frmcriterios.h"
#include "MensajesGuionados.h"
#include "MenuPrincipal.h"
#include "VentanaPrueba.h"
#include "frmEsquemaVac.h"
#include "frmMain.h"
#include "frmUsuarios.h"
#include "frmRedFrio.h"

#include <QApplication>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace vk;
using namespace vk::prueba;

namespace {

// A window that the window of the menu item opens, opened as that window opens it
// (its own event loop, until it closes; destroyed as it returns).
using AbrirHija = std::function<void(QDialog& ventana)>;

std::unique_ptr<frmMain> iniciar()
{
    fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true});
    auto w = std::make_unique<frmMain>();
    w->MDIForm_Load();
    return w;
}

// The controls of the window with a focus handler, in the order they were given one.
QList<QWidget*> conManejador(QWidget* ventana)
{
    QList<QWidget*> controles;
    for (QObject* f : ventana->findChildren<QObject*>(QLatin1String(kNombreManejadorFoco)))
        if (auto* c = qobject_cast<QWidget*>(f->parent()); c && c->window() == ventana && !controles.contains(c))
            controles.append(c);
    return controles;
}

// Gives the control the focus, its tab brought to the front first. A window that a
// tab opens as it comes to the front (the vaccination window's search, while no person
// is loaded) is declined, as a user may. A control still locked or hidden in the
// window's first state (until a person, a dose or a place is chosen) is unlocked and
// shown with what holds it: its handler is there all the same, and the window is
// destroyed the same way whatever brought the focus there. False when it still takes
// no focus.
bool enfocar(QWidget* control)
{
    QTimer declinar;
    declinar.setInterval(0);
    QObject::connect(&declinar, &QTimer::timeout, [ventana = control->window()] {
        if (auto* otra = qobject_cast<QDialog*>(QApplication::activeModalWidget()); otra && otra != ventana)
            otra->reject();
    });
    declinar.start();
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (auto* pila = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* pestanas = qobject_cast<QTabWidget*>(pila->parentWidget()))
                pestanas->setCurrentWidget(w);
    QWidgetList cadena;
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        cadena.prepend(w);
    for (QWidget* w : cadena) {
        if (!w->isEnabled())
            w->setEnabled(true);
        if (w->isHidden())
            w->show();
    }
    if (!control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus)
        return false;
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QWidget* foco = QApplication::focusWidget();
    return foco && (foco == control || foco->focusProxy() == control || control->focusProxy() == foco);
}

// Runs `accion` each time the window hides (as it closes, just before its opener
// destroys it).
class AlOcultar : public QObject {
public:
    AlOcultar(QWidget* ventana, std::function<void()> accion) : QObject(ventana), accion_(std::move(accion))
    {
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            accion_();
        return false;
    }

private:
    std::function<void()> accion_;
};

struct Recuento {
    int conManejador = 0;
    int enfocados = 0;
    QStringList sinFoco;
    QStringList fallos;
};

}  // namespace

Q_DECLARE_METATYPE(AbrirHija)

class TstDestruccionConFoco : public QObject {
    Q_OBJECT

private slots:
    void init() { borrarLimites(); }
    void cleanupTestCase() { gConexion.cerrar(); }

    void sin_manejadores_al_destruir_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<AbrirHija>("hija");
        const AbrirHija ninguna;
        const auto companera = [](Companera c) -> AbrirHija {
            return [c](QDialog& d) { static_cast<frmUsuarios&>(d).abrir(c); };
        };
        const QList<std::tuple<const char*, const char*, AbrirHija>> ventanas{
            {"vacunación", "mnuUsu", ninguna},
            {"detalles de la dosis", "mnuUsu", companera(Companera::DetallesHistoria)},
            {"búsqueda de personas", "mnuUsu", companera(Companera::Buscar)},
            {"adulto responsable", "mnuUsu", companera(Companera::DatosResp)},
            {"conglomerados", "mnuUsu", companera(Companera::Conglomerados)},
            {"red de frío", "mnuCF", ninguna},
            {"criterios de la gráfica", "mnuCF",
             [](QDialog& d) {
                 Frmcriterios criterios(EquipoGrafica{}, &d);
                 presentarRedFrio(criterios);
             }},
            {"vacunas", "mnuVacu", ninguna},
            {"esquema de una vacuna", "mnuVacu",
             [](QDialog& d) {
                 frmEsquemaVac esquema(QStringLiteral("VPEN"), QStringLiteral("PENTAVALENTE"), [] {}, &d);
                 esquema.exec();
             }},
            {"grupos de edad", "mnuGEG", ninguna},
            {"cantidades mínimas", "mnuCantMinJer", ninguna},
            {"población y programación", "mnuProg", ninguna},
            {"series cronológicas", "mnuActCob", ninguna},
            {"reporte de población", "mnuPobl", ninguna},
            {"reporte de usuarios", "mnuUT", ninguna},
            {"homologar códigos", "mnuHomCod", ninguna},
            {"cambio masivo", "mnuCamMas", ninguna},
            {"ajuste de rips", "mnuAjustesRips", ninguna},
            {"exportar rips", "mnuexporrips", ninguna},
            {"regiones", "mnuRegiones", ninguna},
            {"departamentos", "mnuDeptos", ninguna},
            {"localidades", "mnuLocali", ninguna},
            {"administradoras", "mnuEPS", ninguna},
            {"instituciones", "mnuIPS", ninguna},
            {"vacunadores", "mnuVacunadores", ninguna},
        };
        for (const auto& [nombre, item, hija] : ventanas)
            QTest::addRow("%s", nombre) << QString::fromLatin1(item) << hija;
    }
    void sin_manejadores_al_destruir()
    {
        QFETCH(QString, item);
        QFETCH(AbrirHija, hija);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("01")));
        sesion(QStringLiteral("ANA"), QStringLiteral("01"), true);
        MensajesGuionados mensajes;
        auto w = iniciar();
        Recuento r;
        // One opening for each control: the window is run as the program runs it, the
        // control given the focus, Escape pressed there, and the window destroyed by
        // its opener as its loop returns.
        for (int i = 0;; ++i) {
            QPointer<QDialog> exterior, objetivo;
            bool hijaAbierta = false, hijaCerrada = false, atendida = false, otra = false, cerrando = false;
            quint64 antes = 0;
            qsizetype mensajesAntes = 0;
            QString cual;
            const auto comprobar = [&] {
                if (manejadoresFocoEjecutados() != antes)
                    r.fallos << QStringLiteral("%1: %2 manejador(es)").arg(cual).arg(manejadoresFocoEjecutados() - antes);
                if (mensajes.vistos().size() != mensajesAntes)
                    r.fallos << QStringLiteral("%1: mensaje «%2»").arg(cual, mensajes.vistos().last().texto);
            };
            // Within the window's own loop; nothing here waits for the window.
            const auto atender = [&](QDialog* ventana) {
                atendida = true;
                objetivo = ventana;
                ventana->activateWindow();
                if (!QTest::qWaitForWindowActive(ventana))
                    r.fallos << QStringLiteral("la ventana no llegó a estar activa");
                const QList<QWidget*> controles = conManejador(ventana);
                r.conManejador = int(controles.size());
                if (i < controles.size()) {
                    otra = true;
                    QWidget* control = controles.at(i);
                    cual = control->objectName();
                    if (enfocar(control))
                        ++r.enfocados;
                    else
                        r.sinFoco << cual;
                }
                // What the closing itself does is the window's, alive: counted from its
                // last hiding on, just before its opener destroys it.
                new AlOcultar(ventana, [&] {
                    antes = manejadoresFocoEjecutados();
                    mensajesAntes = mensajes.vistos().size();
                });
                QWidget* foco = QApplication::focusWidget();
                QTest::keyClick(foco && foco->window() == ventana ? foco : ventana, Qt::Key_Escape);
                if (ventana->isVisible())
                    ventana->reject();
            };
            QTimer guion;
            guion.setInterval(0);
            connect(&guion, &QTimer::timeout, this, [&] {
                auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!m || !m->isVisible())
                    return;
                if (!exterior)
                    exterior = m;
                // A window that Escape and its Cancel leave open (it asks first, or takes
                // neither) is closed as its loop ends, by hiding it.
                if (m == objetivo) {
                    m->hide();
                    return;
                }
                if (m != exterior) {
                    if (hija && hijaAbierta && !atendida)
                        atender(m);
                    return;
                }
                if (!hija) {
                    if (!atendida)
                        atender(m);
                } else if (!hijaAbierta) {
                    hijaAbierta = true;
                    QTimer::singleShot(0, m, [&, m] {
                        hija(*m);
                        comprobar();
                        hijaCerrada = true;
                    });
                } else if (hijaCerrada) {
                    if (std::exchange(cerrando, true))
                        m->hide();
                    else
                        m->reject();
                }
            });
            guion.start();
            mensajes.limpiar();
            const ItemMenu* opcion = buscarItemMenu(item);
            QVERIFY(opcion);
            if (opcion->pregunta)
                mensajes.responder(Respuesta::Si);
            QVERIFY(w->ejecutarItem(item));
            guion.stop();
            QVERIFY2(atendida, "la ventana no se abrió");
            // The window of the item is destroyed as ejecutarItem returns.
            if (!hija)
                comprobar();
            if (!otra)
                break;
        }
        qInfo("%d controles con manejador, %d con el foco; sin foco posible: %s", r.conManejador, r.enfocados,
              qPrintable(r.sinFoco.join(QStringLiteral(", "))));
        QVERIFY2(r.conManejador > 0, "la ventana no tiene manejadores de foco");
        QVERIFY2(r.enfocados > 0, "ningún control con manejador tomó el foco");
        QVERIFY2(r.fallos.isEmpty(), qPrintable(r.fallos.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TstDestruccionConFoco)
#include "tst_destruccion_con_foco.moc"
