#include "VentanaReporte.h"

#include "Dialogos.h"
#include "Mensajes.h"
#include "SalidaReporte.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace vk::reportes {

VentanaReporte::VentanaReporte(QList<PaginaReporte> paginas, Papel papel, bool horizontal, const QString& titulo,
                               QWidget* padre)
    : QDialog(padre), paginas_(std::move(paginas)), papel_(papel), horizontal_(horizontal),
      impresora_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("VentanaReporte"));
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Vista preliminar") : titulo);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    prepararImpresora(*impresora_, papel_, horizontal_);

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("barraReporte"));
    vista_ = new QPrintPreviewWidget(impresora_.get(), this);
    vista_->setObjectName(QStringLiteral("vistaReporte"));
    capa->addWidget(barra_);
    capa->addWidget(vista_, 1);

    auto accion = [this](const QString& texto, const QString& nombre, auto funcion) {
        QAction* a = barra_->addAction(texto);
        a->setObjectName(nombre);
        // A tool button drops the '&' of a caption it takes from the action's text,
        // and with it the Alt key the caption underlines: given as the button's own
        // caption, the letter stays underlined and the key works.
        if (texto.contains(QLatin1Char('&')))
            a->setIconText(texto);
        connect(a, &QAction::triggered, this, funcion);
        return a;
    };
    accion(QStringLiteral("&Imprimir"), QStringLiteral("accImprimir"), [this] { imprimir(); });
    accion(QStringLiteral("&Guardar PDF"), QStringLiteral("accGuardarPdf"), [this] { guardarPdf(); });
    barra_->addSeparator();
    // Moving to a page from here tells the view nothing new about what it shows
    // (it emits no change), so each button says the page itself; the view's own
    // scrolling (keys, wheel, scroll bar) reports its page changes.
    accion(QStringLiteral("Primera"), QStringLiteral("accPrimera"), [this] { irAPagina(1); });
    accion(QStringLiteral("Anterior"), QStringLiteral("accAnterior"), [this] { irAPagina(vista_->currentPage() - 1); });
    accion(QStringLiteral("Siguiente"), QStringLiteral("accSiguiente"), [this] { irAPagina(vista_->currentPage() + 1); });
    accion(QStringLiteral("Última"), QStringLiteral("accUltima"), [this] { irAPagina(vista_->pageCount()); });
    lblPagina_ = new QLabel(this);
    lblPagina_->setObjectName(QStringLiteral("lblPagina"));
    barra_->addWidget(lblPagina_);
    barra_->addSeparator();
    accion(QStringLiteral("Acercar"), QStringLiteral("accAcercar"), [this] { vista_->zoomIn(); });
    accion(QStringLiteral("Alejar"), QStringLiteral("accAlejar"), [this] { vista_->zoomOut(); });
    accion(QStringLiteral("Ancho de página"), QStringLiteral("accAncho"), [this] { vista_->fitToWidth(); });
    barra_->addSeparator();
    accion(QStringLiteral("&Cerrar"), QStringLiteral("accCerrar"), [this] { close(); });

    connect(vista_, &QPrintPreviewWidget::paintRequested, this, &VentanaReporte::pintar);
    connect(vista_, &QPrintPreviewWidget::previewChanged, this, &VentanaReporte::mostrarPagina);
    resize(900, 700);
}

VentanaReporte::~VentanaReporte() = default;

void VentanaReporte::irAPagina(int pagina)
{
    vista_->setCurrentPage(qBound(1, pagina, qMax(1, vista_->pageCount())));
    mostrarPagina();
}

void VentanaReporte::mostrarPagina()
{
    lblPagina_->setText(QStringLiteral("  Página %1 de %2  ").arg(vista_->currentPage()).arg(vista_->pageCount()));
}

void VentanaReporte::pintar(QPrinter* impresora)
{
    QPainter p(impresora);
    for (int i = 0; i < paginas_.size(); ++i) {
        if (i > 0)
            impresora->newPage();
        pintarPagina(p, paginas_[i], impresora);
    }
}

bool VentanaReporte::escribir(SalidaReporte& salida)
{
    for (const PaginaReporte& p : std::as_const(paginas_))
        if (!salida.agregar(p))
            break;
    if (!salida.terminar()) {
        MsgBox(salida.error(), Icono::Critico);
        return false;
    }
    return true;
}

bool VentanaReporte::imprimir()
{
    QPrinter impresora(QPrinter::HighResolution);
    prepararImpresora(impresora, papel_, horizontal_);
    if (!servicioDialogos().configurarImpresion(this, impresora))
        return false;
    impresora.setFullPage(true);
    SalidaImpresora salida(impresora);
    return escribir(salida);
}

bool VentanaReporte::guardarPdf()
{
    // The dialog's filter ends the name in ".pdf" before it asks about replacing a
    // file: the file written is the one it asked about, under the name it returned.
    const QString ruta = servicioDialogos().guardarArchivo(this, QStringLiteral("Guardar reporte como PDF"),
                                                           windowTitle() + QStringLiteral(".pdf"),
                                                           QStringLiteral("Documentos PDF (*.pdf)"));
    if (ruta.isEmpty())
        return false;
    SalidaPdf salida(ruta, papel_, horizontal_, windowTitle());
    return escribir(salida);
}

}  // namespace vk::reportes
