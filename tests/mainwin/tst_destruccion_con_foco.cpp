// A window destroyed with the focus in one of its controls runs none of its focus
// handlers: every window with focus handlers, opened as the program opens it (the
// main window's menu item, and the windows those open as they open them), is
// destroyed once with the focus in each control that has a handler, still shown (as
// when its opener returns without closing it: its dialog hides itself as it goes) and
// after Escape closed it. Under AddressSanitizer nothing freed is read meanwhile.
#include "AyudasVentanasVacunas.h"
#include "FixturaPrincipal.h"
#include "Frmcriterios.h"
#include "MensajesGuionados.h"
#include "MenuPrincipal.h"
#include "VentanaPrueba.h"
#include "frmBuscarUsr.h"
#include "frmDetallesHistoria.h"
#include "frmEsquemaVac.h"
#include "frmMain.h"
#include "frmUsuarios.h"
#include "frmUsuarios_Conglo.h"
#include "frmUsuarios_Resp.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace vk;
using namespace vk::prueba;

namespace {

// A window that the window of the menu item opens, made as that window makes it.
using AbrirHija = std::function<std::unique_ptr<QDialog>(QDialog& ventana)>;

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
        QTest::addColumn<bool>("escape");
        const AbrirHija ninguna;
        const auto vacunacion = [](QDialog& d) -> frmUsuarios& { return static_cast<frmUsuarios&>(d); };
        const QList<std::tuple<const char*, const char*, AbrirHija>> ventanas{
            {"vacunación", "mnuUsu", ninguna},
            {"detalles de la dosis", "mnuUsu",
             [vacunacion](QDialog& d) -> std::unique_ptr<QDialog> {
                 return std::make_unique<frmDetallesHistoria>(vacunacion(d), &d);
             }},
            {"búsqueda de personas", "mnuUsu",
             [vacunacion](QDialog& d) -> std::unique_ptr<QDialog> {
                 return std::make_unique<frmBuscarUsr>(&vacunacion(d), &d);
             }},
            {"adulto responsable", "mnuUsu",
             [vacunacion](QDialog& d) -> std::unique_ptr<QDialog> {
                 return std::make_unique<frmUsuarios_Resp>(vacunacion(d).registro().paciente, &d);
             }},
            {"conglomerados", "mnuUsu",
             [vacunacion](QDialog& d) -> std::unique_ptr<QDialog> {
                 return std::make_unique<frmUsuarios_Conglo>(vacunacion(d).registro().paciente, &d);
             }},
            {"red de frío", "mnuCF", ninguna},
            {"criterios de la gráfica", "mnuCF",
             [](QDialog& d) -> std::unique_ptr<QDialog> { return std::make_unique<Frmcriterios>(EquipoGrafica{}, &d); }},
            {"vacunas", "mnuVacu", ninguna},
            {"esquema de una vacuna", "mnuVacu",
             [](QDialog& d) -> std::unique_ptr<QDialog> {
                 return std::make_unique<frmEsquemaVac>(QStringLiteral("VPEN"), QStringLiteral("PENTAVALENTE"),
                                                        [] {}, &d);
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
        for (const auto& [nombre, item, hija] : ventanas) {
            QTest::addRow("%s, mostrada", nombre) << QString::fromLatin1(item) << hija << false;
            QTest::addRow("%s, cerrada con Escape", nombre) << QString::fromLatin1(item) << hija << true;
        }
    }
    void sin_manejadores_al_destruir()
    {
        QFETCH(QString, item);
        QFETCH(AbrirHija, hija);
        QFETCH(bool, escape);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("01")));
        sesion(QStringLiteral("ANA"), QStringLiteral("01"), true);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        auto w = iniciar();
        Recuento r;
        // One window for each control: the window is opened again, the control given the
        // focus, and the window destroyed.
        for (int i = 0;; ++i) {
            bool otra = false;
            quint64 antes = 0;
            qsizetype mensajesAntes = 0;
            QString cual;
            const auto comprobar = [&] {
                if (manejadoresFocoEjecutados() != antes)
                    r.fallos << QStringLiteral("%1: %2 manejador(es)").arg(cual).arg(manejadoresFocoEjecutados() - antes);
                if (mensajes.vistos().size() != mensajesAntes)
                    r.fallos << QStringLiteral("%1: mensaje «%2»").arg(cual, mensajes.vistos().last().texto);
            };
            vistas.alMostrar = [&](QDialog& d) {
                std::unique_ptr<QDialog> propia = hija ? hija(d) : nullptr;
                QDialog* ventana = propia ? propia.get() : &d;
                d.show();
                ventana->show();
                ventana->activateWindow();
                if (!QTest::qWaitForWindowActive(ventana))
                    r.fallos << QStringLiteral("la ventana no llegó a estar activa");
                const QList<QWidget*> controles = conManejador(ventana);
                r.conManejador = int(controles.size());
                if (i >= controles.size())
                    return;
                otra = true;
                QWidget* control = controles.at(i);
                cual = control->objectName();
                const bool enfocado = enfocar(control);
                if (enfocado)
                    ++r.enfocados;
                else
                    r.sinFoco << cual;
                if (enfocado && escape)
                    QTest::keyClick(control, Qt::Key_Escape);
                antes = manejadoresFocoEjecutados();
                mensajesAntes = mensajes.vistos().size();
                if (propia) {
                    propia.reset();
                    comprobar();
                    antes = manejadoresFocoEjecutados();
                    mensajesAntes = mensajes.vistos().size();
                }
            };
            vistas.vistas.clear();
            mensajes.limpiar();
            const auto* pregunta = buscarItemMenu(item);
            QVERIFY(pregunta);
            if (pregunta->pregunta)
                mensajes.responder(Respuesta::Si);
            QVERIFY(w->ejecutarItem(item));
            QCOMPARE(vistas.vistas.size(), 1);
            if (!otra)
                break;
            // The window of the item is destroyed as ejecutarItem returns.
            comprobar();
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
