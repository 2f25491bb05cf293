/*
 * Builds the main window and runs one session in it, from an accepted login to the credits.
 * crear() builds the widgets and runs MDIForm_Load(), which reads the globals that the login has
 * set. Menu items and toolbar buttons meet in ejecutar(), which makes its checks, sets the item's
 * parameters and then runs a job or opens a window. The menus' rights live in the enabled state of
 * their actions, while toolbar buttons look theirs up at each click. closeEvent() runs
 * MDIForm_Unload() once; it cleans the database, saves the bounds, resets the shared state and
 * closes the connection, in that order.
 */
#include "frmMain.h"

#include "AjustesVentana.h"
#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "ArchivoMotor.h"
#include "Conexion.h"
#include "CuentasIncorporadas.h"
#include "Dialecto.h"
#include "EnLinea.h"
#include "ErrorActual.h"
#include "Formatos.h"
#include "Globales.h"
#include "GlobalesCatalogos.h"
#include "GlobalesServicios.h"
#include "LanzadorReportes.h"
#include "Mantenimiento.h"
#include "MantenimientoPrincipal.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "ParametrosVentanas.h"
#include "Permisos.h"
#include "Presentacion.h"
#include "Rutas.h"
#include "TablasTemporales.h"
#include "TablasTrabajo.h"
#include "Transacciones.h"
#include "VentanaAyuda.h"
#include "VentanasLote.h"
#include "VentanasPrincipal.h"
#include "Version.h"
#include "frmAbout.h"
#include "frmLoNuevo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace vk {

namespace {

// A fixed ratio, whatever the screen's scale: a stored width of 6500 becomes 6500 / 15 = 433
// pixels, and 433 pixels are saved as 6495.
constexpr int kTwipsPorPixel = 15;

const QString kUbicacionCarga = QStringLiteral("frmMain(MDIForm_Load)");
const QString kUbicacionSalida = QStringLiteral("frmMain(MDIForm_Unload)");

// clave names the entry in the user's settings; porDefecto, in twips, stands in when the entry is
// absent.
struct LimiteVentana {
    const char* clave;
    int porDefecto;
};
// In the order they are read and saved: left, top, width, height.
constexpr LimiteVentana kLimites[] = {{"MainLeft", 1000}, {"MainTop", 1000}, {"MainWidth", 6500}, {"MainHeight", 6500}};

// The parent owns the label, so callers never delete it. The colour goes into the label's own
// palette and leaves the parent's as it is.
QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, const QFont& fuente, const QColor& color)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFont(fuente);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A toolbar icon whose disabled look is plainly faded and grey: several of the style's
// icons are grey drawings that the style's own disabled form leaves almost as
// they are, so a button that cannot act looked able to.
QIcon iconoBarra(const QIcon& base)
{
    QIcon icono;
    // Each size is faded from its own pixmap, so the disabled icon has the same sizes as the
    // normal one. A size for which the icon gives nothing is skipped.
    for (const int lado : {16, 20, 24, 32, 48}) {
        const QPixmap normal = base.pixmap(lado, QIcon::Normal);
        if (normal.isNull())
            continue;
        // Grey, and mostly see-through.
        QImage apagada = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        // The conversion to ARGB32 is what allows each row to be read as QRgb values: four bytes a
        // pixel, with colours not multiplied by alpha.
        for (int y = 0; y < apagada.height(); ++y) {
            auto* fila = reinterpret_cast<QRgb*>(apagada.scanLine(y));
            for (int x = 0; x < apagada.width(); ++x) {
                // Half the grey plus 96 squeezes the range: black gives 96 and white 96 + 127 =
                // 223, so no pixel stays dark or bright. The alpha drops to three tenths, 255 to
                // 76, and transparent pixels stay transparent.
                const int gris = 96 + qGray(fila[x]) / 2;
                fila[x] = qRgba(gris, gris, gris, qAlpha(fila[x]) * 3 / 10);
            }
        }
        icono.addPixmap(normal, QIcon::Normal);
        // With a disabled pixmap of its own, the icon no longer gets the one the style would
        // generate.
        icono.addPixmap(QPixmap::fromImage(apagada), QIcon::Disabled);
    }
    return icono;
}

// The size is a double because the labels use fractions of a point, such as 27.75 and 8.25.
QFont arial(double puntos, bool negrita)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

QPixmap logoFondo()
{
    QPixmap p(96, 96);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 90, 160));
    g.drawRoundedRect(QRectF(8, 8, 80, 80), 16, 16);
    g.setBrush(Qt::white);
    g.drawEllipse(QRectF(33, 38, 30, 36));
    // The triangle reaches down to y 46 and the ellipse begins at y 38; the overlap makes them one
    // drop.
    g.drawPolygon(QPolygonF({QPointF(48, 16), QPointF(34, 46), QPointF(62, 46)}));
    return p;
}

// A notice lets the caller go on in every case; a question does so only when the answer is Si.
bool confirmar(const Pregunta& p)
{
    const QString titulo = p.titulo.isEmpty() ? QString() : p.titulo;
    if (p.soloAviso) {
        MsgBox(p.texto, p.icono, Botones::Aceptar, titulo);
        return true;
    }
    return MsgBox(p.texto, p.icono, Botones::SiNo, titulo) == Respuesta::Si;
}

// The advice at exit names what this installation has: the desktop database's own
// file and folder, or the server's database.
QString textoRecomendaciones()
{
    const ParametrosConexion& p = gConexion.parametros();
    QString compactar, copiar;
    if (p.motor == kMotorServidor) {
        compactar = QStringLiteral("Servidor PostgreSQL: Utilidades/Compactar Base de datos (VACUUM ANALYZE)");
        copiar = QStringLiteral("Servidor PostgreSQL: copia con pg_dump de la base de datos ") + p.baseDatos +
                 QStringLiteral(" en ") + p.servidor + QLatin1Char(':') + QString::number(p.puerto);
    } else {
        // An empty file name in the parameters stands for the default database, so the advice
        // still names a real path.
        const QFileInfo archivo(p.archivo.isEmpty() ? rutaBaseDatosPredeterminada() : p.archivo);
        compactar = QStringLiteral("Base de datos de escritorio: Utilidades/Compactar Base de datos");
        copiar = QStringLiteral("Base de datos de escritorio: con VAKELOR cerrado, copiar el archivo ") +
                 archivo.fileName() + QStringLiteral(" de la carpeta ") +
                 QDir::toNativeSeparators(archivo.absolutePath());
    }
    // The empty strings become blank lines once the list is joined.
    return QStringList{
        QStringLiteral("1. Mantener ANTIVIRUS Actualizado y Activo."),
        QString(),
        QStringLiteral("2. ELIMINAR información temporal con frecuencia: Utilidades/Depurar Información/TEMPORALES."),
        QString(),
        QStringLiteral("3. COMPACTAR la base de datos con una frecuencia mínima de 8 días."),
        compactar,
        QString(),
        QStringLiteral("4. Realizar COPIA de la base de datos diariamente. "),
        copiar,
        QString(),
        QStringLiteral("Ayúdenos a seguir mejorando. Envíe las anomalías y/o sugerencias en el formato diseñado para "
                       "este propósito: "),
        QStringLiteral("Reporte de dificultades y/o sugerencias: Publicado en ") + textoDireccionWeb(kWebDificultades)}
        .join(QLatin1Char('\n'));
}

}  // namespace

// ------------------------------------------------------------------ construction

frmMain::frmMain(QWidget* padre) : QMainWindow(padre)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vakelor "));
    // Must exist before construirFondo(), which places its panel on this area's viewport.
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea_);
    construirMenus();
    construirBarra();
    construirFondo();
    construirEstado();
}

frmMain::~frmMain() = default;

// The window has no parent and is not shown here: the caller shows it and owns it. By the time it
// is returned the whole load has run, including any message or modal window of MDIForm_Load().
frmMain* frmMain::crear(const QString& textoEstado)
{
    auto* w = new frmMain;
    w->fijarTextoEstado(textoEstado);
    w->MDIForm_Load();
    return w;
}

void frmMain::construirMenus()
{
    // A menu has to come before its children in the list, because menus_ fills up as the list is
    // walked. An item whose parent is not there yet is left out, and a submenu in that position
    // would land on the menu bar.
    for (const ItemMenu& it : itemsMenuPrincipal()) {
        QMenu* padre = it.padre.isEmpty() ? nullptr : menus_.value(it.padre);
        if (it.esMenu) {
            QMenu* m = padre ? padre->addMenu(it.caption) : menuBar()->addMenu(it.caption);
            m->setObjectName(it.control);
            m->menuAction()->setObjectName(it.control);
            menus_.insert(it.control, m);
            // The menu's own action is stored beside those of the items, so HabilitarMenus() can
            // enable and disable submenus through the same table.
            acciones_.insert(it.control, m->menuAction());
            continue;
        }
        if (!padre)
            continue;
        QAction* a = it.esSeparador() ? padre->addSeparator() : padre->addAction(it.caption);
        a->setObjectName(it.control);
        // Separators get a name but no entry in acciones_, so accion() never returns one.
        if (it.esSeparador())
            continue;
        if (!it.atajo.isEmpty())
            a->setShortcut(it.atajo);
        // The connection keeps a copy of the name and looks the item up again at each click, so it
        // holds no reference into the list.
        const QString control = it.control;
        connect(a, &QAction::triggered, this, [this, control] {
            if (const ItemMenu* item = buscarItemMenu(control))
                ejecutar(*item, false);
        });
        acciones_.insert(it.control, a);
    }
}

// The enabled state set here depends only on what the build contains. HabilitarMenus() does not
// touch these actions, so the user's rights to a button are checked in ssTppal_ButtonClick().
void frmMain::construirBarra()
{
    ssTppal_ = addToolBar(QStringLiteral("Barra principal"));
    ssTppal_->setObjectName(QStringLiteral("ssTppal"));
    ssTppal_->setMovable(false);
    for (const BotonBarra& b : botonesBarra()) {
        QAction* a = nullptr;
        if (b.esSeparador()) {
            a = ssTppal_->addSeparator();
        } else {
            a = ssTppal_->addAction(iconoBarra(style()->standardIcon(b.icono)), b.descripcion);
            a->setToolTip(b.descripcion);
            // A button whose task is not part of this build cannot act.
            a->setEnabled(itemDisponible(b.accion));
            const int indice = b.indice;
            connect(a, &QAction::triggered, this, [this, indice] { ssTppal_ButtonClick(indice); });
        }
        a->setObjectName(QStringLiteral("ssTppal_%1").arg(b.indice));
        // Separators are stored too, which is why the click handler tests for them.
        botones_.insert(b.indice, a);
    }
}

void frmMain::construirFondo()
{
    // A plain child of the viewport, not a subwindow, so the MDI area does not arrange it;
    // eventFilter() keeps it centred.
    fondo_ = new QWidget(mdiArea_->viewport());
    fondo_->setObjectName(QStringLiteral("Picture1"));
    auto* capa = new QVBoxLayout(fondo_);
    auto* logo = new QLabel(fondo_);
    logo->setObjectName(QStringLiteral("picLogo"));
    logo->setPixmap(logoFondo());
    logo->setAlignment(Qt::AlignCenter);
    const QColor gris(192, 192, 192);
    Label1_ = etiqueta(fondo_, "Label1", QStringLiteral("Vakelor"), arial(27.75, true), gris);
    lblVersion_ = etiqueta(fondo_, "lblVersion", QStringLiteral("Versión "), arial(12, true), gris);
    lbl_Motor_ = etiqueta(fondo_, "lbl_Motor", QStringLiteral("Motor:"), arial(8.25, true), gris);
    lblMensajes_ = etiqueta(fondo_, "lblMensajes", QStringLiteral("Mensajes"), font(), QColor(0, 0, 128));
    lblMensajes_->hide();
    ProgressBar1_ = new QProgressBar(fondo_);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->hide();
    // The casts give the braced list a single element type. Its order is the order from top to
    // bottom in the panel.
    for (QWidget* w : {static_cast<QWidget*>(logo), static_cast<QWidget*>(Label1_), static_cast<QWidget*>(lblVersion_),
                       static_cast<QWidget*>(lbl_Motor_), static_cast<QWidget*>(lblMensajes_),
                       static_cast<QWidget*>(ProgressBar1_)})
        capa->addWidget(w);
    mdiArea_->viewport()->installEventFilter(this);
}

void frmMain::construirEstado()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("sbStatusBar"));
    panelEstado_ = new QLabel(QStringLiteral("Estado"), barra);
    panelEstado_->setObjectName(QStringLiteral("sbStatusBar_1"));
    panelFecha_ = new QLabel(barra);
    panelFecha_->setObjectName(QStringLiteral("sbStatusBar_2"));
    panelHora_ = new QLabel(barra);
    panelHora_->setObjectName(QStringLiteral("sbStatusBar_3"));
    // The busy bar of a job started from the menus without a window of its own (the
    // compaction): hidden between jobs, of a fixed width and with no text. It sits on
    // the left of the date, so that showing it moves neither the date nor the time:
    // the status text gives up the room.
    barraEstado_ = new QProgressBar(barra);
    barraEstado_->setObjectName(QStringLiteral("sbStatusBar_Progreso"));
    barraEstado_->setTextVisible(false);
    // Room for twenty digits in the window's font, so the width follows the font size.
    barraEstado_->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 20);
    barraEstado_->hide();
    // The stretch of 1 gives this panel the width that the permanent ones on the right leave over.
    barra->addWidget(panelEstado_, 1);
    barra->addPermanentWidget(barraEstado_);
    barra->addPermanentWidget(panelFecha_);
    barra->addPermanentWidget(panelHora_);
    reloj_ = new QTimer(this);
    const auto actualizar = [this] {
        const QDateTime ahora = QDateTime::currentDateTime();
        panelFecha_->setText(formatoFechaCorta(ahora.date()));
        panelHora_->setText(ahora.time().toString(QStringLiteral("HH:mm")));
    };
    connect(reloj_, &QTimer::timeout, this, actualizar);
    // Called once by hand so that date and time are filled in before the first tick, a second
    // later.
    actualizar();
    reloj_->start(1000);
    // Stays hidden until MDIForm_Load() shows it.
    barra->hide();
}

bool frmMain::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == mdiArea_->viewport() && evento->type() == QEvent::Resize && fondo_) {
        // The size is refreshed first because the position depends on it: a panel 300 wide in a
        // viewport 1000 wide goes to x = 350. A panel larger than the viewport gets a negative
        // position and is cut equally on both sides.
        fondo_->adjustSize();
        const QSize v = mdiArea_->viewport()->size();
        fondo_->move((v.width() - fondo_->width()) / 2, (v.height() - fondo_->height()) / 2);
    }
    // The event is passed on, not consumed, so the MDI area still does its own resizing.
    return QMainWindow::eventFilter(objeto, evento);
}

// ------------------------------------------------------------------ accessors

void frmMain::fijarTextoEstado(const QString& texto)
{
    panelEstado_->setText(texto);
}

QString frmMain::textoEstado() const
{
    return panelEstado_->text();
}

// Ignores letter case, hence the walk over the whole table instead of a direct lookup. An unknown
// name gives nullptr. menu(), by contrast, needs the exact name.
QAction* frmMain::accion(const QString& control) const
{
    for (auto it = acciones_.constBegin(); it != acciones_.constEnd(); ++it)
        if (it.key().compare(control, Qt::CaseInsensitive) == 0)
            return it.value();
    return nullptr;
}

QMenu* frmMain::menu(const QString& control) const
{
    return menus_.value(control);
}

QAction* frmMain::botonBarra(int indice) const
{
    // nullptr for an index that no button has.
    return botones_.value(indice);
}

QStatusBar* frmMain::sbStatusBar() const
{
    return statusBar();
}

// ------------------------------------------------------------------ start

QRect frmMain::limitesGuardados(bool* ok, QString* claveErronea)
{
    // The result is in twips, not pixels, and MDIForm_Load() converts it. The first value that is
    // not a number ends the reading: the rectangle comes back null and claveErronea names the
    // entry. Both pointers may be null.
    const auto s = configuracionUsuario();
    int v[4] = {};
    for (int i = 0; i < 4; ++i) {
        const QString clave = QString::fromLatin1(kLimites[i].clave);
        // The default goes in as text, so a missing entry passes through the same conversion as a
        // stored one.
        const QString texto = s->value(clave, QString::number(kLimites[i].porDefecto)).toString().trimmed();
        bool bien = false;
        // Reading as a double accepts a stored 1000.5, which the cast below cuts to 1000. The
        // conversion uses a decimal point whatever the regional settings, so 1000,5 is refused.
        const double numero = texto.toDouble(&bien);
        if (!bien) {
            if (ok)
                *ok = false;
            if (claveErronea)
                *claveErronea = clave;
            return {};
        }
        v[i] = int(numero);
    }
    if (ok)
        *ok = true;
    return QRect(v[0], v[1], v[2], v[3]);
}

// Runs once, from crear(). The caption, the rights and the log line use the institution, place,
// user and profile of the login, so those globals must be set beforehand.
void frmMain::MDIForm_Load()
{
    // 1-2. Version and caption.
    lblVersion_->setText(QStringLiteral("Versión ") + versionPrograma());
    setWindowTitle(QStringLiteral("Vakelor ") + versionPrograma() + QStringLiteral(" - ") + fechaVersionConPuntos() +
                   QStringLiteral(" - ") + gInstitucion + QStringLiteral(" (") + gNomDepto + QStringLiteral(" - ") +
                   gNomMpio + QLatin1Char(')'));
    // 3 and 5. The profile's rights, then the fixed rules that override them.
    HabilitarMenus();
    // 6. The login's line of the action log.
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("INGRESO AL SISTEMA "));
    // 7-9.
    statusBar()->show();
    lbl_Motor_->setText(gMotorBD == QLatin1String("S") ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"));
    // Both values come from the connection; while it is closed the globals keep what they had.
    if (gConexion.abierta()) {
        gVerdadero = gConexion.verdadero();
        gFalso = gConexion.falso();
    }
    gColoresDesdeRangos = false;
    // 10. Bounds kept by the last exit (twips).
    bool ok = true;
    QString clave;
    const QRect r = limitesGuardados(&ok, &clave);
    if (!ok) {
        // The message carries the name of the unreadable entry, for instance (MainWidth), and no
        // bounds are applied.
        Err().fijar(ClaseError::Otro, QStringLiteral("No coinciden los tipos (") + clave + QLatin1Char(')'), 13);
        Mostrar_Error(kUbicacionCarga);
        return;
    }
    // Whole division drops the remainder: 1000 twips give 66 pixels.
    move(r.x() / kTwipsPorPixel, r.y() / kTwipsPorPixel);
    resize(r.width() / kTwipsPorPixel, r.height() / kTwipsPorPixel);
    // The frame opens maximised over those bounds.
    setWindowState(windowState() | Qt::WindowMaximized);
    // 11. The program's regional formats, inside the program only.
    ConfigurarRegional();
    // Lists open as wide as their entries in every window.
    ListasDesplegadasComoSuContenido();
    // 12. What's new, once per database.
    if (frmLoNuevo::pendiente()) {
        // Building the window marks the news as seen, so pendiente() has to be asked before this
        // line. Since it runs within the load, the news comes before crear() returns.
        frmLoNuevo loNuevo(this);
        presentarModal(loNuevo);
    }
}

// Later steps override earlier ones, so their order matters: the profile's rights, then the fixed
// rules, then the items that are not built, and last the submenus, which depend on the final state
// of their items. Moving the check for unbuilt items ahead of the fixed rules could enable an item
// that has no window.
void frmMain::HabilitarMenus()
{
    // Includes the actions of the menus themselves; the loops at the end set those again.
    QList<QAction*> todas;
    for (QAction* a : acciones_)
        todas.append(a);
    HabilitarMenusXPerfil(todas);

    // Fixed rules: the kardex recalculation only for the superuser and the
    // administrator profile; the monthly summaries always for the institution account.
    if (QAction* a = accion(QStringLiteral("mnuReKardex")))
        a->setEnabled(esCuentaSuperusuario(gUsuario) || gCodPerfil == QLatin1String("01"));
    // Only ever enables: for any other account the item keeps what the profile gave it.
    if (esCuentaInstitucion(gUsuario))
        if (QAction* a = accion(QStringLiteral("mnuDiario")))
            a->setEnabled(true);

    // Items whose window is not built cannot act, whatever the rights say.
    for (const ItemMenu& it : itemsMenuPrincipal())
        if (!it.esMenu && !it.esSeparador() && !itemDisponible(it))
            if (QAction* a = acciones_.value(it.control))
                a->setEnabled(false);

    // A submenu is enabled when any of its items is (deepest submenus first); the
    // menus of the menu bar stay enabled.
    const QList<ItemMenu>& items = itemsMenuPrincipal();
    // The list has parents before children, so walking it backwards settles the inner submenus
    // first. If S holds only the submenu T and T's items are all disabled, T is disabled first,
    // and S then finds nothing enabled and is disabled too.
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (!it->esMenu || it->padre.isEmpty())
            continue;
        // Separators do not count, so a submenu with nothing else in it ends up disabled.
        bool alguno = false;
        for (const ItemMenu& hijo : items)
            if (hijo.padre == it->control && !hijo.esSeparador())
                if (QAction* a = acciones_.value(hijo.control); a && a->isEnabled())
                    alguno = true;
        // The lookup cannot fail here, because construirMenus() stores an action for every menu in
        // the list.
        acciones_.value(it->control)->setEnabled(alguno);
    }
    for (const ItemMenu& it : items)
        if (it.esMenu && it.padre.isEmpty())
            acciones_.value(it.control)->setEnabled(true);
}

// ------------------------------------------------------------------ exit

void frmMain::closeEvent(QCloseEvent* evento)
{
    // Once the window unloads the exit cannot be cancelled.
    if (!salidaEjecutada_) {
        // Set before the unload, not after it: the unload shows messages and a modal window, and a
        // second close request may arrive while they are open. That one finds the flag set and
        // does not start the steps again.
        salidaEjecutada_ = true;
        MDIForm_Unload();
    }
    evento->accept();
}

void frmMain::guardarLimites()
{
    // A minimised window leaves the bounds of an earlier exit untouched.
    if (windowState() & Qt::WindowMinimized)
        return;
    const auto s = configuracionUsuario();
    // x() and y() are what move() takes at the next load, and width() and height() what resize()
    // takes; mixing frame and client sizes would shift the window at each run.
    const int v[4] = {x() * kTwipsPorPixel, y() * kTwipsPorPixel, width() * kTwipsPorPixel,
                      height() * kTwipsPorPixel};
    for (int i = 0; i < 4; ++i)
        s->setValue(QString::fromLatin1(kLimites[i].clave), QString::number(v[i]));
    s->sync();
}

// The order follows what each step needs: work on the database while it is connected, then the
// texts that read the globals and the connection, and only then the resets and the closing of the
// connection.
void frmMain::MDIForm_Unload()
{
    // With the server away (the connection was lost and cannot be had again now)
    // the steps on the database are left out: the loss is told once, not by each step.
    bool sinBase = false;
    // Only a lost connection sets sinBase. If the database is unavailable for another reason, the
    // pending error is dropped and the steps below are still reached.
    if (!gConexion.disponible()) {
        sinBase = gConexion.perdida();
        if (sinBase)
            Mostrar_ErrorAlSalir(kUbicacionSalida);
        else
            Err().limpiar();
    }
    if (!sinBase) {
        // 1. First of all, other workstations stop counting this user.
        if (!gUsuarioEnLinea.isEmpty() && gConexion.abierta())
            UsuariosEnLinea(gUsuarioEnLinea, false);
        // 2. This run's work tables.
        Eliminar_TablasTemporales();
        // 3. This user's report rows: those of the stock summaries first, then those of
        // every other shared work table of the reports (names, documents and addresses
        // that a request could not delete when it ended).
        QStringList filasDelUsuario{QStringLiteral("rpt_ResumenBiol"), QStringLiteral("rpt_ResumenJer")};
        // The comparison ignores case, so a table already named above is not emptied of this
        // user's rows twice.
        for (const QString& tabla : tablasTrabajoCompartidas())
            if (!filasDelUsuario.contains(tabla, Qt::CaseInsensitive))
                filasDelUsuario << tabla;
        // A table name cannot be a bound parameter, so it is joined into the text; the user's name
        // goes through the placeholder. Rows of other users in these shared tables stay.
        for (const QString& tabla : std::as_const(filasDelUsuario)) {
            if (gConexion.ejecutar(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE strGUI = ?"),
                                   {gUsuario}))
                continue;
            // An error of this kind concerns one table alone: it is cleared, so that it is not
            // reported later, and the next table is tried.
            if (errorTablaOPermiso()) {
                Err().limpiar();
                continue;
            }
            Mostrar_ErrorAlSalir(kUbicacionSalida);
            return;
        }
        // 4-7.
        if (gNombreUsuario != QLatin1String("SUPER USUARIO"))
            AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("SALIO DEL SISTEMA "));
        // Collects what the export has to say, so that it is shown after the export has finished.
        AvisosModulo avisos;
        Exportar_UsuariosSistema(avisos);
        MostrarAvisos(avisos);
        // Last of the database steps, once the rows above are gone, and only for the engine marked
        // A.
        if (gMotorBD == QLatin1String("A"))
            Compactar_BD(true, barraEstado_);
    }
    MsgBox(textoRecomendaciones(), Icono::Exclamacion, Botones::Aceptar, QStringLiteral("RECOMENDACIONES..."));
    // 8. Bounds, unless minimised.
    guardarLimites();
    // The credits show the run's institution and engine: they load before the
    // shared state is cleared.
    frmAbout2 creditos(this);
    // 9-10.
    ReiniciarGlobales();
    // From here on the session's globals no longer hold its data. Whatever needs them, such as the
    // log line or the deletion by user, has to stay above.
    ReiniciarGlobalesServicios();
    ReiniciarGlobalesCatalogos();
    ReiniciarParametrosVentanas();
    reiniciarTablasTrabajoSesion();
    // Closed after textoRecomendaciones(), which reads the connection's parameters to name the
    // file or the server.
    gConexion.cerrar();
    // 12. The credits close themselves after a second; with them the program ends.
    presentarModal(creditos);
    // This window is left out because it is already closing. A visible window left behind would
    // keep the application from ending with its last window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}

// ------------------------------------------------------------------ items

bool frmMain::ejecutarItem(const QString& control)
{
    // Entry by name, under the same limits as the menu: an unknown name, a disabled action, a menu
    // or a separator gives false and nothing runs.
    const ItemMenu* item = buscarItemMenu(control);
    QAction* a = accion(control);
    // What the menu does not offer does not run.
    if (!item || !a || !a->isEnabled() || item->esMenu || item->esSeparador())
        return false;
    return ejecutar(*item, false);
}

bool frmMain::pasaGuardia(const ItemMenu& item)
{
    if (item.guardia == AlcanceGuardia::Ninguno)
        return true;
    bool ok = true;
    // The scope Todas passes an empty institution code; any other scope passes that of the user.
    const bool otros = HayUsuariosEnLinea(item.guardia == AlcanceGuardia::Todas ? QString() : gCodIPSUsuario, &ok);
    // When the query fails nobody knows whether others are working, so the item is refused.
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmMain(") + item.control + QStringLiteral("_Click)"));
        return false;
    }
    if (!otros)
        return true;
    // Override cursors are stacked and each call removes one, so the loop goes on until none is
    // left; otherwise the message would appear under a waiting cursor.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    MensajeUsuariosEnLinea(item.rechazo);
    return false;
}

// The cheap refusals come first, and the shared parameters are written only after them, so a
// refusal before aplicar() leaves the item's parameters unapplied. guardiaHecha tells that the
// caller has already passed the check for other users, which then is not repeated.
bool frmMain::ejecutar(const ItemMenu& item, bool guardiaHecha)
{
    if (item.esMenu || item.esSeparador())
        return false;
    if (item.soloCuentasComunes && (esCuentaSuperusuario(gUsuario) || esCuentaInstitucion(gUsuario))) {
        MsgBox(QStringLiteral("Opcion no valida para este perfil"), Icono::Critico);
        return false;
    }
    if (!guardiaHecha && !pasaGuardia(item))
        return false;
    // Asked here, a no leaves the parameters as they were. A question marked despuesDeParametros
    // waits until they are set, and a no to that one leaves them set.
    if (item.pregunta && !item.pregunta->despuesDeParametros && !confirmar(*item.pregunta))
        return false;
    // This job is a precondition, not an action: it loads the date and hour of the last run, and
    // the switch below then goes on to open the item's window.
    if (item.trabajo == Trabajo::EsquemasAdecuados && !EsquemasAdecuados())
        return false;
    item.parametros.aplicar();
    if (item.pregunta && item.pregunta->despuesDeParametros && !confirmar(*item.pregunta))
        return false;

    // A job counts as run once it is called, whatever happens inside: Salir() returns to a true
    // result even if the user answers no.
    switch (item.trabajo) {
    case Trabajo::Salir: Salir(); return true;
    case Trabajo::Compactar: Compactar(); return true;
    case Trabajo::Ayuda: Ayuda(item.pagina); return true;
    case Trabajo::PaginasWeb: PaginasWeb(); return true;
    case Trabajo::DepurarTemporales: DepurarTemporales(); return true;
    case Trabajo::DepurarUsuariosSinHistorias: DepurarUsuariosSinHistorias(this); return true;
    case Trabajo::RecuperarRips: RecuperarRips(); return true;
    // Neither has an action of its own here, so both go on to abrirVentana().
    case Trabajo::EsquemasAdecuados:
    case Trabajo::Ninguno: break;
    }
    return abrirVentana(item);
}

bool frmMain::abrirVentana(const ItemMenu& item)
{
    // Creating the window loads it, with the parameters already in place; the
    // caption given replaces its own.
    std::unique_ptr<QDialog> ventana = crearVentanaItem(item, this);
    // An item whose window cannot be created does nothing and gives false.
    if (!ventana)
        return false;
    if (item.tituloVentana)
        ventana->setWindowTitle(*item.tituloVentana);
    // Done before the window is presented, because presentarModal() normally returns only when the
    // window has closed.
    ajustarVentana(*ventana, item.ajuste);
    presentarModal(*ventana);
    return true;
}

void frmMain::Salir()
{
    // close() leads to closeEvent(), so leaving by the menu and by the window's own button runs
    // the same exit steps.
    if (MsgBox(QStringLiteral("¿ Está seguro de salir del sistema ? "), Icono::Ninguno, Botones::SiNo) ==
        Respuesta::Si)
        close();
}

void frmMain::Compactar()
{
    // Only the server's branch reports success from here; for the desktop engine the result is not
    // looked at. With any other engine mark nothing happens.
    if (gMotorBD == QLatin1String("A")) {
        gOpcionMenu = QStringLiteral("mnuCompactar");
        Compactar_BD(true, barraEstado_);
    } else if (gMotorBD == QLatin1String("S")) {
        // The server is compacted without a question; it refuses while others work.
        if (Compactar_BD(false, barraEstado_))
            MsgBox(QStringLiteral("Proceso exitoso"), Icono::Informacion);
    }
}

void frmMain::Ayuda(const QString& pagina)
{
    VentanaAyuda ayuda(this);
    // The page is loaded before the window is shown, so a missing page gives a message and no
    // empty window.
    if (!ayuda.abrir(pagina)) {
        MsgBox(QStringLiteral("No se encontró el archivo de ayuda ") +
                   QDir::toNativeSeparators(unirRuta(VentanaAyuda::carpetaAyudas(), pagina)),
               Icono::Critico);
        return;
    }
    presentarModal(ayuda);
}

void frmMain::PaginasWeb()
{
    // The second question is put only when the first is declined. If both are, clave stays null
    // and nothing opens.
    const char* clave = nullptr;
    if (MsgBox(QStringLiteral("Desea Notificar dificultades ?"), Icono::Ninguno, Botones::SiNo) == Respuesta::Si)
        clave = kWebDificultades;
    else if (MsgBox(QStringLiteral("Desea Ingresar a Vakelor en la Web ?"), Icono::Ninguno, Botones::SiNo) ==
             Respuesta::Si)
        clave = kWebProducto;
    if (!clave)
        return;
    const QString direccion = direccionWeb(clave);
    if (direccion.isEmpty()) {
        // Names the settings entry and the file that holds it, so that whoever administers the
        // installation knows what to fill in.
        MsgBox(QStringLiteral("Esta instalación no tiene configurada la dirección de esa página (") +
                   QLatin1String(clave) + QStringLiteral(" en ") +
                   QDir::toNativeSeparators(unirRuta(carpetaDatos(), QStringLiteral("vakelor.ini"))) +
                   QLatin1Char(')'),
               Icono::Informacion);
        return;
    }
    // fromUserInput() also accepts an address written without its scheme, as people tend to type
    // them in a settings file.
    if (!abrirWeb(QUrl::fromUserInput(direccion)))
        MsgBox(QStringLiteral("No se pudo abrir el navegador en la página ") + direccion, Icono::Critico);
}

std::optional<std::pair<QString, QString>> frmMain::UltimaEjecucionEsquemas(bool* ok)
{
    // A local flag, so the outcome is known here even when the caller passes no pointer.
    bool bien = true;
    // One row is enough: the latest date comes first, and the hour decides between runs of the
    // same date. Rows without a date do not count as runs.
    const auto fila = gConexion.primeraFila(
        Dialecto::de().limitar(QStringLiteral("SELECT FECHA_EJECUCION, HORA_EJECUCION FROM rpt_EsquemasAdecuados "
                                              "WHERE FECHA_EJECUCION IS NOT NULL AND FECHA_EJECUCION <> '' "
                                              "ORDER BY FECHA_EJECUCION DESC, HORA_EJECUCION DESC"),
                               1),
        {}, &bien);
    if (ok)
        *ok = bien;
    // An empty result means either a failed query or no run so far; ok tells the two apart.
    if (!bien || !fila)
        return std::nullopt;
    return std::make_pair(fila->texto(u"FECHA_EJECUCION"), fila->texto(u"HORA_EJECUCION"));
}

bool frmMain::EsquemasAdecuados()
{
    // Cleared before the query, so that a failure or a missing run does not leave the date and
    // hour of an earlier call in force.
    gFechaEsqAdecuados.clear();
    gHoraEsqAdecuados.clear();
    bool ok = true;
    const auto ultima = UltimaEjecucionEsquemas(&ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmMain(mnuEsqueTer)"));
        return false;
    }
    if (!ultima) {
        MsgBox(QStringLiteral("Aun no ha ejecutado la opcion: Utilidades/Actualizar edades y esquemas adecuados"),
               Icono::Critico, Botones::Aceptar, QStringLiteral("VERIFIQUE"));
        return false;
    }
    gFechaEsqAdecuados = ultima->first;
    gHoraEsqAdecuados = ultima->second;
    return true;
}

// ------------------------------------------------------------------ toolbar

bool frmMain::Permitido_Abrir_frm(const QString& codProceso)
{
    // Refuses in every doubtful case: a failed query, shown to the user, no row for this profile
    // and process, or a row whose logAbrir is not true.
    bool ok = true;
    const auto fila = gConexion.primeraFila(
        QStringLiteral("SELECT logAbrir FROM tblProcesosXPerfil WHERE strCodPerfil = ? AND strCodProceso = ?"),
        {gCodPerfil, codProceso}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmMain(Permitido_Abrir_frm)"));
        return false;
    }
    return fila && fila->logico(u"logAbrir");
}

void frmMain::ssTppal_ButtonClick(int indice)
{
    const BotonBarra* b = buscarBotonBarra(indice);
    QAction* a = botonBarra(indice);
    if (!b || b->esSeparador() || !a || !a->isEnabled())
        return;
    // For these buttons the check for other users comes before the rights, and ejecutar() is told
    // below that it is done.
    if (b->guardiaPrimero && !pasaGuardia(b->accion))
        return;
    if (!b->procesos.isEmpty()) {
        gOpcionMenu = b->opcionMenu;
        // The superuser passes without a query. For the others one permitted process is enough:
        // with two processes, a no and then a yes opens the window after two queries, and a yes at
        // the first saves the second.
        bool permitido = gSuperUsuario;
        for (const QString& proceso : b->procesos) {
            if (permitido)
                break;
            permitido = Permitido_Abrir_frm(proceso);
        }
        // A refused click does nothing and says nothing.
        if (!permitido)
            return;
    }
    // A button with no processes gets here without a rights check; the account limits and
    // questions of its item still apply.
    ejecutar(b->accion, b->guardiaPrimero);
}

}  // namespace vk
