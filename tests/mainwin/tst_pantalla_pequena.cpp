// Every window of the program, those the main window opens and those other windows
// or the start open, on the smallest screen the program is used on (1024 × 768):
// each opens inside the screen's free area, and each of its controls can be reached
// there, scrolling up and down at most.

#include "AjustePantalla.h"
#include "FixturaPrincipal.h"
#include "MensajesGuionados.h"
#include "PantallaPrueba.h"
#include "MenuPrincipal.h"
#include "VentanasPrincipal.h"
#include "Frmcriterios.h"
#include "VentanaAyuda.h"
#include "VentanaConexion.h"
#include "frmAbout.h"
#include "frmAuditoriaResumenes.h"
#include "frmBuscarUsr.h"
#include "frmCambiarContrasena.h"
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
#include "frmRecalcularKardex.h"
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

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

constexpr int kAncho = 1024, kAlto = 768;

void itemsBajo(QMenu* m, QList<QAction*>& l)
{
    for (QAction* a : m->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            itemsBajo(a->menu(), l);
        else
            l.append(a);
    }
}

// A control a person works with: not a part of a list, a date box, a grid or a tab row.
bool esControl(QWidget* w, QWidget* ventana)
{
    if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractButton*>(w))
        return false;
    if (qobject_cast<QScrollBar*>(w) || qobject_cast<QTabBar*>(w))
        return false;
    for (QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QTabBar*>(p) ||
            qobject_cast<QCalendarWidget*>(p) || qobject_cast<QAbstractItemView*>(p))
            return false;
    return true;
}

// The controls of the window that cannot be seen on the screen, scrolling to each
// one first where it lies in a scrolled area.
QStringList inalcanzables(QDialog& d)
{
    QStringList faltas;
    const QRect libre = d.screen()->availableGeometry();
    // Laid out for the screen, no window makes the person scroll sideways.
    for (QScrollArea* a : d.findChildren<QScrollArea*>())
        if (a->isVisibleTo(&d) && a->horizontalScrollBar()->maximum() > 0)
            faltas.append(QStringLiteral("%1: %2 se desplaza a lo ancho")
                              .arg(QString::fromLatin1(d.metaObject()->className()), a->objectName()));
    for (QWidget* w : d.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&d) || !esControl(w, &d))
            continue;
        QScrollArea* area = nullptr;
        for (QWidget* p = w->parentWidget(); p && p != &d && !area; p = p->parentWidget())
            area = qobject_cast<QScrollArea*>(p);
        // The whole control, not only its caret, as far as the area can show it.
        if (area) {
            const QRect dentro(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
            area->ensureVisible(dentro.center().x(), dentro.center().y(), dentro.width() / 2 + 1, dentro.height() / 2 + 1);
            // One larger than the area shows from its start.
            if (dentro.width() >= area->viewport()->width())
                area->horizontalScrollBar()->setValue(dentro.left());
            if (dentro.height() >= area->viewport()->height())
                area->verticalScrollBar()->setValue(dentro.top());
        }
        // What of the control shows through each of its parents, up to the window.
        QRect r(w->mapTo(&d, QPoint(0, 0)), w->size());
        QRect visto = r;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            visto &= QRect(p->mapTo(&d, QPoint(0, 0)), p->size());
            if (p == &d)
                break;
        }
        visto &= QRect(libre.topLeft() - d.geometry().topLeft(), libre.size());
        // A control larger than the window's viewport shows what the viewport holds.
        const QSize cabe = area ? area->viewport()->size() : d.size();
        if (visto.width() < std::min(r.width(), cabe.width()) || visto.height() < std::min(r.height(), cabe.height()))
            faltas.append(QStringLiteral("%1: %2 (%3) no se alcanza")
                              .arg(QString::fromLatin1(d.metaObject()->className()), w->objectName(),
                                   QString::fromLatin1(w->metaObject()->className())));
    }
    return faltas;
}

QStringList faltasEnPantalla(QDialog& d)
{
    QStringList faltas;
    const QString clase = QString::fromLatin1(d.metaObject()->className());
    const QRect libre = d.screen()->availableGeometry();
    if (!libre.contains(d.frameGeometry()))
        faltas.append(QStringLiteral("%1: marco %2,%3 %4 × %5 fuera de %6 × %7")
                          .arg(clase)
                          .arg(d.frameGeometry().x())
                          .arg(d.frameGeometry().y())
                          .arg(d.frameGeometry().width())
                          .arg(d.frameGeometry().height())
                          .arg(libre.width())
                          .arg(libre.height()));
    // Each page of each tab row, turned to without what the window does on a turn
    // (a turn may open another window).
    faltas += inalcanzables(d);
    for (QTabWidget* t : d.findChildren<QTabWidget*>()) {
        if (!t->isVisibleTo(&d))
            continue;
        const QSignalBlocker sinAvisos(t);
        const int antes = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == antes || !t->isTabEnabled(i))
                continue;
            t->setCurrentIndex(i);
            // The page just shown lays itself out.
            QCoreApplication::sendPostedEvents();
            if (t->currentIndex() == i)
                faltas += inalcanzables(d);
        }
        t->setCurrentIndex(antes);
    }
    faltas.removeDuplicates();
    return faltas;
}

}  // namespace

class TstPantallaPequena : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
        if (pantalla.size() != QSize(kAncho, kAlto))
            QSKIP("la pantalla de la prueba no es de 1024 × 768");
        // As the program does at its start.
        instalarAjustePantalla();
    }
    void cleanupTestCase() { gConexion.cerrar(); }

    void ventanasDelMenuCaben()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true});
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        QStringList faltas;
        QStringList vistas1;
        vistas.alMostrar = [&](QDialog& d) {
            vistas1.append(QString::fromLatin1(d.metaObject()->className()));
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTest::qWait(10);
            faltas += faltasEnPantalla(d);
            mensajes.limpiar();
            d.hide();
        };
        frmMain w;
        w.MDIForm_Load();
        // Shown as the program shows it, maximised: each window opens centred over it.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        mensajes.limpiar();
        QList<QAction*> items;
        for (QAction* m : w.menuBar()->actions())
            if (m->menu())
                itemsBajo(m->menu(), items);
        for (QAction* a : items) {
            const ItemMenu* it = buscarItemMenu(a->objectName());
            if (!it || it->ventana.isEmpty() || !a->isEnabled() || !itemDisponible(*it))
                continue;
            w.ejecutarItem(a->objectName());
            mensajes.limpiar();
        }
        // The windows named too large on a 1024 × 768 screen were among those looked at.
        for (const char* clase : {"vk::frmUsuarios", "vk::frmExportarAnexo2", "vk::frmReporteInconsistenciasAnexos2",
                                  "vk::frmProgramacion", "vk::frmInconsistenciasHistorias", "vk::frmInsumos"})
            QVERIFY2(vistas1.contains(QLatin1String(clase)), clase);
        for (const QString& f : faltas)
            qWarning("%s", qPrintable(f));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // The windows that other windows open, and those of the start and the login,
    // each made as its opener makes it (with empty data where it needs some).
    void otrasVentanasCaben()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        frmUsuarios vacunacion;
        RegistroVacunacionActual registro;
        using Fabrica = std::function<QDialog*()>;
        const QList<Fabrica> fabricas{
            [&] { return new frmBuscarUsr(&vacunacion); },
            [&] { return new frmDetallesHistoria(vacunacion); },
            [&] { return new frmVac_Sugeridas(registro); },
            [&] { return new frmCitas(registro); },
            [&] { return new frmUsuarios_Resp(registro.paciente); },
            [&] { return new frmUsuarios_Conglo(registro.paciente); },
            [&] { return new frmReemplazar; },
            [&] { return new frmEsquemaVac(QStringLiteral("VX"), QStringLiteral("VACUNA X"), [] {}); },
            [&] { return new frmRegimenesXEps(QStringLiteral("057"), QStringLiteral("EPS001"), QStringLiteral("SALUD")); },
            [&] { return new frmMovimientosLote(DatosLoteMovimientos{}); },
            [&] { return new frmRecalcularKardex; },
            [&] { return new frmRechazados(ContextoRechazados{}); },
            [&] { return new frmAuditoria_Detalles(auditoria::Filtro{}); },
            [&] { return new frmAuditorias_ComoAjustar; },
            [&] { return new frmgraf(EquipoGrafica{}, QStringLiteral("2026"), QStringLiteral("01")); },
            [&] { return new frmgrafcon(EquipoGrafica{}, QStringLiteral("2026"), QStringLiteral("01")); },
            [&] { return new Frmcriterios(EquipoGrafica{}); },
            [&] { return new frmMapa(QString(), QStringLiteral("Mapa")); },
            [&] { return new frmMpios_Riesgo(QStringLiteral("001"), QStringLiteral("MEDELLIN")); },
            [&] { return new frmRiesgos_Colores; },
            [&] { return new VentanaAyuda; },
            [&] { return new reportes::VentanaReporte({reportes::PaginaReporte{}}, reportes::Papel::Carta, true, QStringLiteral("Informe")); },
            [&] { return new VentanaConexion(ParametrosConexion{}); },
            [&] { return new frmSplash; },
            [&] { return new frmCambiarContrasena; },
            [&] { return new frmRegistro; },
            [&] { return new frmFuenteDatos; },
            [&] { return new frmCapturaEntorno; },
            [&] { return new frmAbout2; },
        };
        QStringList faltas;
        for (const Fabrica& f : fabricas) {
            std::unique_ptr<QDialog> d(f());
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            QTest::qWait(10);
            faltas += faltasEnPantalla(*d);
            d->hide();
            mensajes.limpiar();
        }
        for (const QString& f : faltas)
            qWarning("%s", qPrintable(f));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char* argv[])
{
    QTemporaryDir carpeta;
    pedirPantalla(carpeta, kAncho, kAlto);
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TstPantallaPequena t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_pantalla_pequena.moc"
