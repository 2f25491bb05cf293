// Every window the main window can open in this build, opened as a person opens it
// (from its menu item) and looked at on the screen, at its own size and at its
// smallest: no grid column is narrower than its header text or than a loaded
// cell's text, and no box that can be typed into is painted like a locked one.
#include "FixturaPrincipal.h"
#include "MensajesGuionados.h"
#include "MenuPrincipal.h"
#include "VentanasPrincipal.h"
#include "frmMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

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

// What is wrong with the grids and boxes of a window on the screen, one line per fault.
QStringList faltasDeLectura(QDialog& d, const QString& tamano)
{
    QStringList faltas;
    const QString donde = d.metaObject()->className() + QStringLiteral(" (") + tamano + QStringLiteral(") ");
    for (QTableView* grid : d.findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(&d))
            continue;
        QAbstractItemModel* m = grid->model();
        QHeaderView* h = grid->horizontalHeader();
        // A grid with its header shows a few rows at any size of its window.
        const int filas = grid->viewport()->height() / std::max(1, grid->verticalHeader()->defaultSectionSize());
        if (!h->isHidden() && filas < 3)
            faltas.append(donde + grid->objectName() + QStringLiteral(": solo %1 filas a la vista").arg(filas));
        const QFontMetrics letraTitulo(h->font());
        const QFontMetrics letraCelda(grid->font());
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            const int ancho = h->sectionSize(c);
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            // The header's text and the style's margins on both sides.
            const int margen = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            // A column that shows something says what it is (an empty marker column needs no title).
            bool conTexto = false;
            for (int f = 0; f < std::min(m->rowCount(), 60) && !conTexto; ++f)
                conTexto = !m->index(f, c).data().toString().trimmed().isEmpty();
            if (!h->isHidden() && titulo.trimmed().isEmpty() && conTexto)
                faltas.append(donde + grid->objectName() + QStringLiteral(": columna %1 sin título").arg(c));
            if (!h->isHidden() && ancho < letraTitulo.horizontalAdvance(titulo) + margen)
                faltas.append(donde + grid->objectName() + QStringLiteral(": título \"%1\" en %2 px").arg(titulo).arg(ancho));
            for (int f = 0; f < std::min(m->rowCount(), 60); ++f) {
                const QString texto = m->index(f, c).data().toString();
                if (ancho < letraCelda.horizontalAdvance(texto) + 4)
                    faltas.append(donde + grid->objectName() +
                                  QStringLiteral(": celda \"%1\" en %2 px").arg(texto).arg(ancho));
            }
        }
    }
    // An open list shows its entries whole.
    for (QComboBox* lista : d.findChildren<QComboBox*>()) {
        if (!lista->isVisible() || !lista->isEnabled() || lista->count() == 0)
            continue;
        lista->showPopup();
        QAbstractItemView* vista = lista->view();
        const int necesario = vista->sizeHintForColumn(lista->modelColumn());
        if (vista->viewport()->width() < necesario)
            faltas.append(donde + lista->objectName() +
                          QStringLiteral(": lista abierta de %1 px para entradas de %2 px")
                              .arg(vista->viewport()->width())
                              .arg(necesario));
        lista->hidePopup();
    }
    // A locked box is painted in the style's disabled base or window colour: greys.
    const QPalette comun = QLineEdit().palette();
    const QList<QColor> grises{comun.color(QPalette::Disabled, QPalette::Base), comun.color(QPalette::Window)};
    for (QLineEdit* caja : d.findChildren<QLineEdit*>()) {
        if (!caja->isEnabled() || caja->isReadOnly() || !caja->isVisibleTo(&d) || caja->hasFocus())
            continue;
        const QColor fondo = caja->palette().color(QPalette::Active, QPalette::Base);
        if (grises.contains(fondo) || (fondo.hsvSaturation() < 30 && fondo.lightness() < 250))
            faltas.append(donde + caja->objectName() + QStringLiteral(": caja gris ") + fondo.name());
    }
    return faltas;
}

// The smallest screen the program is used on.
constexpr int kAnchoPantalla = 1366, kAltoPantalla = 768;

// Whether the window, as it opens, fits that screen with every button it shows inside it.
QStringList faltasDeTamano(QDialog& d)
{
    QStringList faltas;
    const QString donde = d.metaObject()->className() + QStringLiteral(" ");
    const QSize marco = d.frameGeometry().size();
    if (marco.width() > kAnchoPantalla || marco.height() > kAltoPantalla)
        faltas.append(donde + QStringLiteral("mide %1 × %2").arg(marco.width()).arg(marco.height()));
    const QRect pantalla(0, 0, kAnchoPantalla, kAltoPantalla);
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&d))
            continue;
        const QRect r(b->mapTo(&d, QPoint(0, 0)), b->size());
        if (!pantalla.contains(r) || !d.rect().contains(r))
            faltas.append(donde + b->objectName() + QStringLiteral(" fuera de la pantalla"));
    }
    return faltas;
}

double opacidadMedia(const QPixmap& p)
{
    const QImage i = p.toImage().convertToFormat(QImage::Format_ARGB32);
    double suma = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            suma += qAlpha(i.pixel(x, y));
    return i.isNull() ? 0 : suma / (i.width() * i.height());
}

}  // namespace

class TstLegibilidad : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { gConexion.cerrar(); }

    void ventanasLegibles_data() { VK_DATOS_MOTORES(); }
    void ventanasLegibles()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(prepararBase());
        // A long value in a catalogue and a dated entry of the log, so that cells are measured too.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblTransacciones_Usrs (strNomUsr, dtmFecha, dtmHora, strDescripcion) "
                                     "VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("SUPER USUARIO"), QStringLiteral("2026/12/17"), QStringLiteral("23:59:59"),
                       QStringLiteral("INGRESO AL SISTEMA")}));
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblCambios_Id_Usr (strNumDoc_Ant, strCodTipoId_Ant, strNumDoc_Nuevo, "
                                     "strCodTipoId_Nuevo, strFecha_Cambio, strGUI) VALUES (?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("10203040506070809010"), QStringLiteral("RC"), QStringLiteral("1020304050"),
                       QStringLiteral("TI"), QStringLiteral("2026/12/17"), QStringLiteral("SUPVTRQ92")}));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true});
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        QStringList faltas;
        QStringList vistasAhora;
        vistas.alMostrar = [&](QDialog& d) {
            vistasAhora.append(QString::fromLatin1(d.metaObject()->className()));
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTest::qWait(20);
            faltas += faltasDeLectura(d, QStringLiteral("normal"));
            faltas += faltasDeTamano(d);
            d.resize(d.minimumSizeHint().expandedTo(d.minimumSize()));
            QTest::qWait(20);
            faltas += faltasDeLectura(d, QStringLiteral("mínimo"));
            d.hide();
        };
        frmMain w;
        w.MDIForm_Load();
        mensajes.limpiar();
        QList<QAction*> items;
        for (QAction* m : w.menuBar()->actions())
            if (m->menu())
                itemsBajo(m->menu(), items);
        QStringList abiertas;
        for (QAction* a : items) {
            const ItemMenu* it = buscarItemMenu(a->objectName());
            if (!it || it->ventana.isEmpty() || !a->isEnabled() || !itemDisponible(*it))
                continue;
            vistasAhora.clear();
            w.ejecutarItem(a->objectName());
            mensajes.limpiar();
            abiertas += vistasAhora;
        }
        // The catalogues, the schedules and the security windows are among those looked at.
        for (const char* clase : {"vk::frmVarias_Tablas", "vk::frmVacunas", "vk::frmAdmonusrs", "vk::frmTransacciones",
                                  "vk::frmCambiosID", "vk::frmAsociacionTablas", "vk::frmCierreMes",
                                  "vk::frmResumenMensual", "vk::frmAuditoriaResumenes"})
            QVERIFY2(abiertas.contains(QLatin1String(clase)), clase);
        for (const QString& f : faltas)
            qWarning("%s", qPrintable(f));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // A toolbar button looks as able as the menu item it stands for: a button whose
    // window is not built is disabled like its item (the superuser holds every right,
    // so only what is built decides). Every button's disabled icon is checked, so a
    // button that does get disabled is seen to be, whether or not one is today.
    void barraSigueAlMenu()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true});
        MensajesGuionados mensajes;
        frmMain w;
        w.MDIForm_Load();
        for (const BotonBarra& b : botonesBarra()) {
            if (b.esSeparador())
                continue;
            QAction* item = w.accion(b.accion.control);
            QVERIFY2(item, qPrintable(b.accion.control));
            QVERIFY2(w.botonBarra(b.indice)->isEnabled() == item->isEnabled(), qPrintable(b.descripcion));
            // A button that cannot act looks so: its icon is plainly fainter.
            const QIcon icono = w.botonBarra(b.indice)->icon();
            QVERIFY2(opacidadMedia(icono.pixmap(24, QIcon::Disabled)) <
                         0.5 * opacidadMedia(icono.pixmap(24, QIcon::Normal)),
                     qPrintable(b.descripcion));
        }
    }
};

QTEST_MAIN(TstLegibilidad)
#include "tst_legibilidad.moc"
