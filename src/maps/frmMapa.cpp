/*
 * Shows the picture of an area with coloured discs over it, either to edit the stored point of one
 * place or to present a computed analysis; the constructor used decides which. Points are held
 * twice: puntos_ in twips, to name what lies under the mouse, and modelo_ in pixels with radius
 * and colour, for painting. Editing takes its place from the selection globals and reloads through
 * cargarPuntos after a successful save or delete. An analysis is prepared, computed and then
 * handed to mostrarAnalisis. colocarControles must run again whenever the picture or the size of a
 * frame changes.
 */
#include "frmMapa.h"

#include "Globales.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "reportes/SalidaReporte.h"

#include <QFrame>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

#include <algorithm>

namespace vk {

namespace {

// Holds the one printer hook shared by all map windows. Being a static inside the function, it is
// created at first use, so the hook can be set before any window exists.
std::function<void(QPrinter&)>& preparador()
{
    static std::function<void(QPrinter&)> p;
    return p;
}

// The code of the edited place itself in the selection: the one at gTabla's level
// (the country for the countries window).
QString codigoPropio()
{
    // Runs parallel to `codigos` below: a table and its code share the same position.
    static const char* const tablas[] = {"tblPaises", "tblRegiones", "tblDeptos", "tblSubReg",
                                         "tblMpios",  "tblLocalidades", "tblAreas"};
    const QString* codigos[] = {&gMapaCodPais, &gMapaCodRegion, &gMapaCodDepto, &gMapaCodSubReg,
                                &gMapaCodMpio, &gCodLocali,     &gCodArea};
    // The window of origin is looked at before gTabla, so for these two the code does not depend
    // on what gTabla holds.
    if (gMapaFormOrigen == QLatin1String("frmPaises"))
        return gMapaCodPais.trimmed();
    if (gMapaFormOrigen == QLatin1String("frmLocalidades"))
        return gCodLocali.trimmed();
    for (int i = 0; i < 7; ++i)
        if (gTabla.compare(QLatin1String(tablas[i]), Qt::CaseInsensitive) == 0)
            return codigos[i]->trimmed();
    // No code found makes tieneCodigoPropio false, which keeps editing, saving and deleting off.
    return {};
}

// The place the geography window left in the map selection globals.
SeleccionMapa seleccionActual()
{
    // Filled by position, and all seven are strings: two swapped codes would compile and select
    // another place.
    return {gMapaCodPais, gMapaCodRegion, gMapaCodDepto, gMapaCodSubReg, gMapaCodMpio, gCodLocali, gCodArea};
}

// What the point store or the analysis had to say, once its call is over.
void avisar(const std::optional<ModMapas::AvisoMapa>& aviso)
{
    if (aviso)
        MsgBox(aviso->texto, aviso->icono);
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a coordinate box
    // would then press one of them.
    b->setAutoDefault(false);
    return b;
}

void pintarFondo(QWidget* w, const QColor& color)
{
    // An invalid colour leaves the widget with its normal look.
    if (!color.isValid())
        return;
    QPalette p = w->palette();
    // A line edit paints its background with Base, other widgets with Window; both are set so one
    // function serves either kind.
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The width a one-line box needs to show its whole text: the text, the frame on
// both sides and the box's own margins.
int anchoParaTexto(const QLineEdit* t)
{
    // A text of 60 pixels with a frame of 2 and no margins needs 60 + 4 + 0 + 4 + 1 = 69.
    const int marco = t->hasFrame() ? t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t) : 0;
    const QMargins m = t->textMargins();
    // QLineEdit keeps two pixels of its own on each side of the text, and one for the cursor.
    return t->fontMetrics().horizontalAdvance(t->text()) + 2 * marco + m.left() + m.right() + 2 * 2 + 1;
}

QLineEdit* caja(QWidget* padre, const char* nombre)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(QLatin1String(nombre));
    // Digits, the minus sign and backspace: every other key is discarded.
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9]*")), t));
    // Six characters are just enough for "-32768". The validator still lets "1-2" through;
    // enteroPunto refuses it later.
    t->setMaxLength(6);
    return t;
}

}  // namespace

frmMapa::frmMapa(const QString& imagen, const QString& titulo, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // The controls must exist before they are placed, and they are placed again once the picture's
    // size is known; cargarPuntos comes last because it uses the boxes and Command4.
    construir(titulo);
    imagen_.load(imagen);
    colocarControles();
    cargarPuntos();
}

// The entry frame, the legend, the general-coverage frame and the buttons stand
// right of and below the picture, so that every point of it can be seen and
// clicked; a picture wider or taller than the window, or frames wider than their
// column, widen or heighten it.
void frmMapa::colocarControles()
{
    const QSize foto = imagen_.isNull() ? QSize() : imagen_.size();
    const int margen = 8;
    // Frame1 sets the smallest column even while hidden, so opening it for editing does not resize
    // the window.
    int columna = Frame1->width();
    int altoMarcos = 0;
    if (fraColor) {
        // The legend and the general-coverage frame share one width, the wider one's.
        fraCob->adjustSize();
        // The size hints are asked, not the current widths: an earlier call has fixed those, and
        // only the hints follow boxes widened since.
        const int marcos = std::max({200, fraColor->sizeHint().width(), fraCob->sizeHint().width()});
        fraColor->setFixedWidth(marcos);
        fraCob->setFixedWidth(marcos);
        fraColor->adjustSize();
        fraCob->adjustSize();
        columna = std::max(columna, marcos);
        // Both frames are stacked from the top with a margin before each; the button row is added
        // to this in `alto`.
        altoMarcos = margen + fraColor->height() + margen + fraCob->height();
    }
    // A picture of 800 pixels beside a column of 200 needs 800 + 200 + 3 × 8 = 1024; the first
    // figure is the least width, used for a small or absent picture.
    const int ancho = std::max(12345 / kTwipsPorPixel, foto.width() + columna + 3 * margen);
    const int alto = std::max({8145 / kTwipsPorPixel, foto.height() + Command3->height() + 2 * margen,
                               altoMarcos + Command3->height() + 2 * margen});
    setFixedSize(ancho, alto);
    // Placed from the right edge leftwards, each button from the one before, so Command3 has to be
    // moved first and Frame1, which stands on that row, after it.
    Command3->move(ancho - Command3->width() - margen, alto - Command3->height() - margen);
    Command4->move(Command3->x() - Command4->width() - margen, Command3->y());
    cmdImprimirMapa->move(Command4->x() - cmdImprimirMapa->width() - margen, Command3->y());
    Frame1->move(ancho - Frame1->width() - margen, Command3->y() - Frame1->height() - margen);
    if (fraColor) {
        fraColor->move(ancho - fraColor->width() - margen, margen);
        fraCob->move(fraColor->x(), fraColor->y() + fraColor->height() + margen);
    }
    // construir calls this once before it makes the tip.
    if (tip)
        tip->move(margen, alto - 28);
}

frmMapa::frmMapa(const ModReportes::MapaAnalisis& m, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    ModMapas::AnalisisMapa a = ModMapas::prepararAnalisis(m);
    construir(a.titulo);
    // An analysis is only looked at. Frame1 is shown by Command4 alone, so hiding that button
    // closes the way to saving and deleting.
    Command4->hide();
    construirAnalisis();
    // A level that names no picture goes on without one; a picture that is named but cannot be
    // loaded ends the opening before any database work.
    if (a.conImagen && (!imagenMapaLegible(a.imagen) || !imagen_.load(a.imagen))) {
        MsgBox(QStringLiteral("Mapa no encontrado"), Icono::Critico);
        // A constructor cannot refuse to build the window, so this flag tells abrirAnalisis not to
        // show it.
        cargada_ = false;
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // what was computed before a failure stays on the map
    ModMapas::calcularAnalisis(m, a);
    // Restored before the message, which would otherwise appear under the wait cursor. Each
    // override needs exactly one restore.
    QApplication::restoreOverrideCursor();
    // Has to come before the move below, which empties `a`.
    avisar(a.aviso);
    analisis_ = std::move(a);
    mostrarAnalisis();
}

void frmMapa::abrirAnalisis(const ModReportes::MapaAnalisis& m, QWidget* padre)
{
    frmMapa w(m, padre);
    // exec() blocks until the window is closed, so the local `w` lives as long as it is shown.
    if (w.cargada())
        w.exec();
}

void instalarMapaAnalisis()
{
    // Hands the reports a callback, so they can open the map without knowing this class. The
    // parent is looked up at each call, not when the callback is installed.
    ModReportes::establecerAbridorMapaAnalisis(
        [](const ModReportes::MapaAnalisis& m) { frmMapa::abrirAnalisis(m, QApplication::activeWindow()); });
}

void frmMapa::construir(const QString& titulo)
{
    setObjectName(QStringLiteral("frmMapa"));
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Mapas vakelor") : titulo);
    setFixedSize(12345 / kTwipsPorPixel, 8145 / kTwipsPorPixel);
    // Without tracking, Qt sends move events only while a button is held, and the names would not
    // follow the mouse.
    setMouseTracking(true);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setAutoFillBackground(true);
    auto* g = new QGridLayout(Frame1);
    auto* lx = new QLabel(QStringLiteral("Coord. X"), Frame1);
    lx->setObjectName(QStringLiteral("Label3"));
    auto* ly = new QLabel(QStringLiteral("Coord.Y"), Frame1);
    ly->setObjectName(QStringLiteral("Label12"));
    auto* lt = new QLabel(QStringLiteral("Tamaño"), Frame1);
    lt->setObjectName(QStringLiteral("Label4"));
    Text3 = caja(Frame1, "Text3");
    Text4 = caja(Frame1, "Text4");
    Text5 = caja(Frame1, "Text5");
    // Narrow enough to stand beside a picture of the usual size, never over it.
    for (QLineEdit* t : {Text3, Text4, Text5})
        t->setFixedWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("-000000")) + 12);
    g->addWidget(lx, 0, 0);
    g->addWidget(Text3, 0, 1);
    g->addWidget(ly, 1, 0);
    g->addWidget(Text4, 1, 1);
    g->addWidget(lt, 2, 0);
    g->addWidget(Text5, 2, 1);
    Command1 = boton(Frame1, "Command1", QStringLiteral("&Dibujar"));
    Command5 = boton(Frame1, "Command5", QStringLiteral("&Grabar"));
    Command6 = boton(Frame1, "Command6", QStringLiteral("&Cancelar"));
    cmdEliminar = boton(Frame1, "cmdEliminar", QStringLiteral("&Eliminar"));
    g->addWidget(Command1, 3, 0);
    g->addWidget(Command5, 3, 1);
    g->addWidget(Command6, 4, 0);
    g->addWidget(cmdEliminar, 4, 1);
    // The sizes are settled before colocarControles, which reads the widths and heights of Frame1
    // and the buttons.
    Frame1->adjustSize();
    Frame1->hide();

    Command4 = boton(this, "Command4", QStringLiteral("&Editar"));
    Command3 = boton(this, "Command3", QStringLiteral("&Cerrar"));
    Command3->adjustSize();
    Command4->adjustSize();
    cmdImprimirMapa = boton(this, "cmdImprimirMapa", QStringLiteral("Imprimir &Mapa"));
    cmdImprimirMapa->adjustSize();
    colocarControles();

    tip = new QLabel(this);
    tip->setObjectName(QStringLiteral("tip"));
    tip->setAutoFillBackground(true);
    QPalette p = tip->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192));
    p.setColor(QPalette::WindowText, Qt::black);
    tip->setPalette(p);
    tip->setMargin(2);
    // The first colocarControles ran without the tip, so its starting place is set here.
    tip->move(8, height() - 28);
    tip->hide();

    connect(Command4, &QPushButton::clicked, this, &frmMapa::Command4_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMapa::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &frmMapa::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmMapa::Command6_Click);
    connect(cmdEliminar, &QPushButton::clicked, this, &frmMapa::cmdEliminar_Click);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdImprimirMapa, &QPushButton::clicked, this, &frmMapa::cmdImprimirMapa_Click);
}

// The legend and the general-coverage frame, on the right of the picture.
void frmMapa::construirAnalisis()
{
    auto cajaColor = [](QWidget* padre, const char* nombre, bool soloLectura = true) {
        auto* t = new QLineEdit(padre);
        t->setObjectName(QLatin1String(nombre));
        t->setReadOnly(soloLectura);
        t->setFocusPolicy(Qt::NoFocus);
        return t;
    };
    auto etiqueta = [](QWidget* padre, const char* nombre, const QString& texto) {
        auto* l = new QLabel(texto, padre);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    fraColor = new QGroupBox(QStringLiteral("Convenciones"), this);
    fraColor->setObjectName(QStringLiteral("fraColor"));
    auto* gc = new QGridLayout(fraColor);
    txtIdeal = cajaColor(fraColor, "txtIdeal");
    txtUtil = cajaColor(fraColor, "txtUtil");
    txtRiesgo = cajaColor(fraColor, "txtRiesgo");
    txtCritico = cajaColor(fraColor, "txtCritico");
    Text8 = cajaColor(fraColor, "Text8");
    // The boxes and the texts below pair up by position, one row of the legend each.
    QLineEdit* cajas[] = {txtIdeal, txtUtil, txtRiesgo, txtCritico, Text8};
    QLabel* textos[] = {etiqueta(fraColor, "Label2_4", QStringLiteral("Util")),
                        etiqueta(fraColor, "Label10", QStringLiteral("Bajo riesgo")),
                        etiqueta(fraColor, "Label2_3", QStringLiteral("Alto riesgo")),
                        etiqueta(fraColor, "Label9", QStringLiteral("Crítico")),
                        etiqueta(fraColor, "Label11", QStringLiteral("Sin Inf."))};
    for (int i = 0; i < 5; ++i) {
        cajas[i]->setFixedSize(36, 18);
        gc->addWidget(cajas[i], i, 0);
        gc->addWidget(textos[i], i, 1);
    }
    pintarFondo(Text8, Qt::black);
    fraColor->adjustSize();
    fraColor->hide();

    fraCob = new QGroupBox(QStringLiteral("Cobertura General"), this);
    fraCob->setObjectName(QStringLiteral("fraCob"));
    auto* gb = new QGridLayout(fraCob);
    lblTipoCob = etiqueta(fraCob, "lblTipoCob", QStringLiteral("COBERTURA GENERAL"));
    QPalette azul = lblTipoCob->palette();
    azul.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblTipoCob->setPalette(azul);
    txtPob = cajaColor(fraCob, "txtPob");
    txtVac = cajaColor(fraCob, "txtVac");
    txtCob = cajaColor(fraCob, "txtCob");
    lblCob = etiqueta(fraCob, "lblCob", QStringLiteral("Cobertura"));
    gb->addWidget(lblTipoCob, 0, 0, 1, 2);
    gb->addWidget(etiqueta(fraCob, "Label2_1", QStringLiteral("Población")), 1, 0);
    gb->addWidget(txtPob, 1, 1);
    gb->addWidget(etiqueta(fraCob, "Label6", QStringLiteral("Vacunados")), 2, 0);
    gb->addWidget(txtVac, 2, 1);
    gb->addWidget(etiqueta(fraCob, "Label7", QStringLiteral("Cobertura %")), 3, 0);
    gb->addWidget(txtCob, 3, 1);
    gb->addWidget(lblCob, 4, 0, 1, 2);
    // Stays hidden unless the analysis has a general class; mostrarAnalisis shows it then.
    lblCob->hide();
    fraCob->hide();
    // The two frames exist only from here on, so the layout has to be redone to make room for
    // them.
    colocarControles();
}

// Fills the frames and the drawing model from the analysis computed.
void frmMapa::mostrarAnalisis()
{
    // Needs analisis_ to be filled already; the analysis constructor does so just before the call.
    const ModMapas::AnalisisMapa& a = *analisis_;
    fraColor->show();
    fraCob->setVisible(a.marcoGeneral);
    pintarFondo(txtIdeal, a.colores.ideal);
    pintarFondo(txtUtil, a.colores.util);
    pintarFondo(txtRiesgo, a.colores.riesgo);
    pintarFondo(txtCritico, a.colores.critico);
    lblTipoCob->setText(a.tipoCobertura);
    // A coverage map names no class over its figures: no empty line above them.
    lblTipoCob->setVisible(!a.tipoCobertura.isEmpty());
    txtPob->setText(a.poblacion);
    txtVac->setText(a.vacunados);
    txtCob->setText(a.cobertura);
    if (a.claseGeneral) {
        lblCob->setText(ModMapas::textoClaseGeneral(*a.claseGeneral));
        lblCob->show();
        pintarFondo(txtCob, colorDeClase(*a.claseGeneral, a.colores));
    }
    // Each box is as wide as its figure (a population may run to many digits), and
    // the frame and the window follow.
    for (QLineEdit* t : {txtPob, txtVac, txtCob})
        t->setMinimumWidth(anchoParaTexto(t));
    // The picture is loaded and the boxes have their final width by now, so this call gives the
    // window its real size.
    colocarControles();
    const QColor sinInformacion = palette().color(QPalette::ButtonText);
    modelo_.clear();
    // Emptied and refilled together with modelo_, so that what the mouse names and what is painted
    // are the same places.
    puntos_.clear();
    for (const ModMapas::LugarAnalisis& l : a.lugares) {
        const PuntoMapa& p = l.punto;
        puntos_ << p;
        modelo_.append({p.codigos, p.nombre,
                        QPoint(qRound(double(p.x) / kTwipsPorPixel), qRound(double(p.y) / kTwipsPorPixel)),
                        p.tam < 0 ? -1 : qRound(double(p.tam) / kTwipsPorPixel),
                        l.color.isValid() ? l.color : sinInformacion});
    }
    update();
}

void frmMapa::establecerImpresoraMapa(std::function<void(QPrinter&)> preparar)
{
    preparador() = std::move(preparar);
}

// Prints the window as it shows, without its three buttons, on the program's
// printer; the buttons get their visibility back whatever happens.
void frmMapa::cmdImprimirMapa_Click()
{
    QPushButton* const botones[] = {Command4, cmdImprimirMapa, Command3};
    bool visibles[3];
    for (int i = 0; i < 3; ++i) {
        // isHidden() tells whether the button itself was hidden. In an analysis Command4 already
        // is, and it must not come back after printing.
        visibles[i] = !botones[i]->isHidden();
        botones[i]->hide();
    }
    procesarEventosFueraDeTransaccion();
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageOrientation(QPageLayout::Landscape);
    const QString nombre = reportes::impresoraPrograma();
    if (!nombre.isEmpty())
        impresora.setPrinterName(nombre);
    // Runs after the orientation and the printer's name are set, so the hook can change either
    // before painting begins.
    if (preparador())
        preparador()(impresora);
    QPainter p;
    bool ok = p.begin(&impresora);
    if (ok) {
        // Taken after the buttons were hidden, so they are missing from the print.
        const QPixmap foto = grab();
        const QRect pagina = p.viewport();
        // Scaled to the largest size that fits without distortion: a window of 800 × 600 on a page
        // of 6000 × 4000 comes out as 5333 × 4000, at the top left.
        p.drawPixmap(QRect(pagina.topLeft(), foto.size().scaled(pagina.size(), Qt::KeepAspectRatio)), foto);
        ok = p.end();
    } else {
        Err().fijar(ClaseError::Otro, QStringLiteral("No hay una impresora disponible"));
    }
    // The buttons are back before an error is reported, so the window is whole again behind the
    // message.
    for (int i = 0; i < 3; ++i)
        botones[i]->setVisible(visibles[i]);
    if (!ok)
        Mostrar_Error(QStringLiteral("frmMapa(cmdImprimirMapa_click)"));
}

QString frmMapa::tablaPuntos() const
{
    // The window of origin decides first; gTabla counts only for the others. An unknown table
    // gives "", on which nothing is read, saved or deleted.
    if (gMapaFormOrigen == QLatin1String("frmPaises"))
        return QStringLiteral("tblcaractpais");
    if (gMapaFormOrigen == QLatin1String("frmRegiones"))
        return QStringLiteral("tblcaractreg");
    if (gMapaFormOrigen == QLatin1String("frmLocalidades"))
        return QStringLiteral("tblcaractlocali");
    return ModMapas::tablaPuntosDe(gTabla);
}

bool frmMapa::tieneCodigoPropio() const
{
    return !codigoPropio().isEmpty();
}

// Loads the stored point(s) of the edited place, as at every opening, and empties
// the entry boxes.
void frmMapa::cargarPuntos()
{
    vaciarCajas();
    const QString tabla = tablaPuntos();
    PuntosMapa puntos;
    // Starts as ok with no message, so a place without a point table simply shows the picture with
    // nothing drawn.
    ModMapas::SalidaPuntos salida{true, std::nullopt};
    if (tabla == QLatin1String("tblcaractlocali") && gMapaFormOrigen == QLatin1String("frmLocalidades")) {
        // No Mostrar_Error here: puntolocali reports its own failures, and puntoarea leaves that
        // to its caller.
        salida = ModMapas::puntolocali(seleccionActual(), puntos);
    } else if (!tabla.isEmpty()) {
        salida = ModMapas::puntoarea(tabla, seleccionActual(), puntos);
        if (!salida.ok)
            Mostrar_Error(QStringLiteral("frmMapa(Form_Activate)"));
    }
    avisar(salida.aviso);
    // No points is still ok, so deleting the last one clears the drawing; after a failure the old
    // drawing stays.
    if (salida.ok)
        fijarModelo(puntos, palette().color(QPalette::ButtonText));
    puntos_ = puntos;
    // After a save the entry frame is still open, so Command4 stays disabled until Command6 closes
    // the frame.
    Command4->setEnabled(tieneCodigoPropio() && Frame1->isHidden());
}

void frmMapa::fijarModelo(const PuntosMapa& puntos, const QColor& color)
{
    modelo_.clear();
    // Divides as double and then rounds, since whole-number division would cut the fraction. A
    // negative size becomes -1 outright: a small one could round to 0 and lose the sign that
    // paintEvent looks for.
    for (const PuntoMapa& p : puntos)
        modelo_.append({p.codigos, p.nombre,
                        QPoint(qRound(double(p.x) / kTwipsPorPixel), qRound(double(p.y) / kTwipsPorPixel)),
                        p.tam < 0 ? -1 : qRound(double(p.tam) / kTwipsPorPixel), color});
    update();
}

void frmMapa::vaciarCajas()
{
    Text3->clear();
    Text4->clear();
    Text5->clear();
}

void frmMapa::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Drawn unscaled from the corner, so a pixel of the window is the same pixel of the picture
    // and the points need no offset.
    if (!imagen_.isNull())
        p.drawImage(QPoint(0, 0), imagen_);
    for (const PuntoDibujado& d : modelo_) {
        if (d.radio < 0)
            continue;
        p.setPen(d.color);
        p.setBrush(d.color);
        p.drawEllipse(QPointF(d.centro), d.radio, d.radio);
    }
}

void frmMapa::mousePressEvent(QMouseEvent* e)
{
    const QPoint px = e->position().toPoint();
    // Pixels become the twips the store uses. Clicks with the entry frame hidden fill the boxes
    // too, but Command4_Click writes over them when it opens the frame.
    Text3->setText(QString::number(px.x() * kTwipsPorPixel));
    Text4->setText(QString::number(px.y() * kTwipsPorPixel));
    QDialog::mousePressEvent(e);
}

void frmMapa::mouseMoveEvent(QMouseEvent* e)
{
    hover(e->position().toPoint());
    QDialog::mouseMoveEvent(e);
}

void frmMapa::hover(const QPoint& pixel)
{
    // Looks in puntos_, not in the drawing: while Command1 shows a trial point, the names still
    // come from the stored ones.
    nombreHover_ = ModMapas::TraerNombrePunto(pixel.x() * kTwipsPorPixel, pixel.y() * kTwipsPorPixel, puntos_);
    tip->setText(nombreHover_);
    tip->adjustSize();
    tip->setVisible(!nombreHover_.isEmpty());
}

void frmMapa::Command4_Click()
{
    if (!tieneCodigoPropio())
        return;
    Frame1->show();
    // The last point loaded gives the starting values; with none, all three boxes start at 0.
    const PuntoMapa ultimo = puntos_.isEmpty() ? PuntoMapa{} : puntos_.last();
    Text3->setText(QString::number(ultimo.x));
    Text4->setText(QString::number(ultimo.y));
    Text5->setText(QString::number(ultimo.tam));
    Command4->setEnabled(false);
    Text3->setFocus();
}

// Tries the point of the boxes on the map: the stored points give way to it
// until the window shows them again; nothing is stored.
void frmMapa::Command1_Click()
{
    // Cleared before the checks, so a refused entry leaves the picture without points.
    modelo_.clear();
    update();
    const QString tam = Text5->text().trimmed();
    if (tam.isEmpty()) {
        MsgBox(QStringLiteral("Tiene que ingresar un tamaño para el punto"), Icono::Critico);
        Text5->setFocus();
        return;
    }
    bool ok = false;
    const int s = tam.toInt(&ok);
    // 10 and 199 are accepted, 9 and 200 are not. The size is in twips, like the coordinates.
    if (!ok || s < 10 || s > 199) {
        MsgBox(QStringLiteral("El tamaño del punto debe estar entre 10 y 199"), Icono::Critico);
        Text5->clear();
        Text5->setFocus();
        return;
    }
    // An empty box gives nothing, just as a malformed number does, so one test covers both.
    const auto x = ModMapas::enteroPunto(Text3->text()), y = ModMapas::enteroPunto(Text4->text());
    if (!x || !y) {
        MsgBox(QStringLiteral("Las coordenas X,Y y el tamaño del punto son campos requeridos"), Icono::Critico);
        (x ? Text4 : Text3)->setFocus();
        return;
    }
    // Goes to the drawing only. puntos_ is untouched, so the stored points remain loaded.
    fijarModelo({PuntoMapa{{}, {}, *x, *y, s}}, palette().color(QPalette::ButtonText));
}

void frmMapa::Command5_Click()
{
    const QString tabla = tablaPuntos();
    if (tabla.isEmpty() || !tieneCodigoPropio())
        return;
    const ModMapas::SalidaPuntos salida =
        ModMapas::grabarpuntoarea(tabla, seleccionActual(), Text3->text(), Text4->text(), Text5->text());
    avisar(salida.aviso);
    // A refused save skips the reload, which would empty the boxes, so the typed values stay there
    // to be corrected.
    if (salida.ok)
        cargarPuntos();
}

void frmMapa::Command6_Click()
{
    Frame1->hide();
    vaciarCajas();
    // Enabled again only now that the frame is closed, and only for a place with a code of its
    // own.
    Command4->setEnabled(tieneCodigoPropio());
}

void frmMapa::cmdEliminar_Click()
{
    const QString tabla = tablaPuntos();
    if (tabla.isEmpty() || !tieneCodigoPropio())
        return;
    if (MsgBox(QStringLiteral("Está seguro de eliminar este punto ?"), Icono::Pregunta, Botones::SiNo) != Respuesta::Si)
        return;
    // What is deleted depends on the selection globals alone; the coordinates in the boxes play no
    // part.
    const ModMapas::SalidaPuntos salida = ModMapas::EliminarPunto(tabla, seleccionActual());
    avisar(salida.aviso);
    if (salida.ok)
        cargarPuntos();
}

}  // namespace vk
