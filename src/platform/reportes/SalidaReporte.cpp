/*
 * Sends finished report pages to a printer or a PDF file as they arrive, and remembers the output
 * chosen for the program. The base class fixes the order: the first agregar opens the output and
 * starts the painter, later ones ask for a new page, and terminar ends the painter before closing.
 * Both outputs can write through ArchivoPdf, which confirms or discards its file at the end. They
 * share error_: once it holds text, no further page is accepted.
 */
#include "SalidaReporte.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace vk::reportes {

namespace {

QPageSize tamanoDe(Papel papel)
{
    return QPageSize(papel == Papel::Oficio ? QPageSize::Legal : QPageSize::Letter);
}

}  // namespace

namespace {
// One value for the whole process, empty until something is chosen.
QString& impresoraElegida()
{
    static QString nombre;
    return nombre;
}
}  // namespace

QString impresoraPrograma()
{
    return impresoraElegida();
}

void fijarImpresoraPrograma(const QString& nombre)
{
    impresoraElegida() = nombre;
}

void recordarImpresoraPrograma(const QPrinter& elegida)
{
    impresoraElegida() = elegida.outputFileName().isEmpty() ? elegida.printerName() : elegida.outputFileName();
}

void prepararImpresora(QPrinter& impresora, Papel papel, bool horizontal)
{
    const QString elegida = impresoraElegida();
    // The same string holds a file path or a printer name, and its ending decides: "ventas.PDF"
    // becomes an output file, "Caja 2" a printer. Empty leaves the printer as it came.
    if (elegida.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        impresora.setOutputFileName(elegida);
    else if (!elegida.isEmpty())
        impresora.setPrinterName(elegida);
    impresora.setPageSize(tamanoDe(papel));
    impresora.setPageOrientation(horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Puts the origin at the paper's corner, as pintarPagina expects; otherwise the margins would
    // shift every piece.
    impresora.setFullPage(true);
}

SalidaReporte::~SalidaReporte() = default;

bool SalidaReporte::agregar(const PaginaReporte& pagina)
{
    if (!error_.isEmpty())
        return false;
    // Opening waits for the first page, so a report with no rows never opens its output.
    if (!pintor_) {
        if (!abrirSalida())
            return false;
        pintor_ = std::make_unique<QPainter>();
        if (!pintor_->begin(dispositivo())) {
            error_ = QStringLiteral("No se pudo abrir la salida del reporte");
            pintor_.reset();
            // The output is already open here, so it is closed as incomplete.
            cerrarSalida(false);
            return false;
        }
    } else if (!nuevaPagina()) {
        // Keeps the more precise message a PDF leaves; a printer leaves none.
        if (error_.isEmpty())
            error_ = QStringLiteral("No se pudo empezar una página nueva del reporte");
        return false;
    }
    pintarPagina(*pintor_, pagina, dispositivo());
    ++paginas_;
    return true;
}

bool SalidaReporte::terminar()
{
    // Reached when no page was painted or on a second call, so the destructors can call this again
    // after an explicit terminar.
    if (!pintor_)
        return error_.isEmpty();
    // Ending the painter writes the rest of the document, so it must come before the file is
    // confirmed.
    if (pintor_->isActive() && !pintor_->end() && error_.isEmpty())
        error_ = QStringLiteral("No se pudo terminar la salida del reporte");
    pintor_.reset();
    cerrarSalida(error_.isEmpty());
    return error_.isEmpty();
}

ArchivoPdf::ArchivoPdf(const QString& ruta, const QPageLayout& pagina, int resolucion, const QString& titulo,
                       const QString& creador)
    : archivo_(std::make_unique<EscritorArchivo>(ruta)), escritor_(std::make_unique<QPdfWriter>(archivo_.get()))
{
    escritor_->setResolution(resolucion);
    escritor_->setPageLayout(pagina);
    escritor_->setTitle(titulo);
    escritor_->setCreator(creador);
}

ArchivoPdf::~ArchivoPdf() = default;

QPaintDevice* ArchivoPdf::dispositivo()
{
    return escritor_.get();
}

bool ArchivoPdf::abrir(QString& error)
{
    if (archivo_->abrir())
        return true;
    error = QStringLiteral("No se pudo abrir la salida del reporte: ") + archivo_->errorString();
    return false;
}

bool ArchivoPdf::nuevaPagina(QString& error)
{
    // A disk that filled under the pages written so far ends the report there.
    if (archivo_->fallo()) {
        error = QStringLiteral("No se pudo terminar la salida del reporte: ") + archivo_->errorString();
        return false;
    }
    return escritor_->newPage();
}

bool ArchivoPdf::cerrar(bool completa, QString& error)
{
    // No message is set: the caller closes as incomplete only when error_ already tells the cause.
    if (!completa) {
        archivo_->descartar();
        return false;
    }
    if (archivo_->confirmar())
        return true;
    error = QStringLiteral("No se pudo terminar la salida del reporte: ") + archivo_->errorString();
    return false;
}

// Zero margins keep the origin at the paper's corner. At 300 dots per inch, upright letter paper
// measures 2550 by 3300 dots.
SalidaPdf::SalidaPdf(const QString& ruta, Papel papel, bool horizontal, const QString& titulo)
    : pdf_(ruta,
           QPageLayout(tamanoDe(papel), horizontal ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0)),
           300, titulo, QStringLiteral("VAKELOR"))
{
}

SalidaPdf::~SalidaPdf()
{
    // Called here and not in the base destructor, where cerrarSalida would no longer reach this
    // class.
    terminar();
}

QPaintDevice* SalidaPdf::dispositivo()
{
    return pdf_.dispositivo();
}

bool SalidaPdf::nuevaPagina()
{
    return pdf_.nuevaPagina(error_);
}

bool SalidaPdf::abrirSalida()
{
    return pdf_.abrir(error_);
}

bool SalidaPdf::cerrarSalida(bool completa)
{
    return pdf_.cerrar(completa, error_);
}

SalidaImpresora::SalidaImpresora(QPrinter& impresora) : impresora_(impresora)
{
    // The printer's settings are copied now, so it must be prepared before this object is built;
    // it is held by reference and must outlive it.
    if (impresora.outputFormat() == QPrinter::PdfFormat && !impresora.outputFileName().isEmpty()) {
        QPageLayout pagina = impresora.pageLayout();
        if (impresora.fullPage())
            pagina.setMode(QPageLayout::FullPageMode);
        pdf_ = std::make_unique<ArchivoPdf>(impresora.outputFileName(), pagina, impresora.resolution(),
                                            impresora.docName(), impresora.creator());
    }
}

SalidaImpresora::~SalidaImpresora()
{
    terminar();
}

QPaintDevice* SalidaImpresora::dispositivo()
{
    return pdf_ ? pdf_->dispositivo() : &impresora_;
}

bool SalidaImpresora::nuevaPagina()
{
    return pdf_ ? pdf_->nuevaPagina(error_) : impresora_.newPage();
}

bool SalidaImpresora::abrirSalida()
{
    return pdf_ ? pdf_->abrir(error_) : true;
}

bool SalidaImpresora::cerrarSalida(bool completa)
{
    return pdf_ ? pdf_->cerrar(completa, error_) : completa;
}

}  // namespace vk::reportes
