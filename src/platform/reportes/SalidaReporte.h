#pragma once
// Pages of a report on paper or in a PDF file, one page at a time as they are laid out.
#include "EscritorArchivo.h"
#include "MaquetaReporte.h"

#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <memory>

class QPdfWriter;
class QPrinter;

namespace vk::reportes {

// Prepares a printer for the report's paper, in landscape when the report is wide,
// starting from the printer chosen for this program (when one was chosen).
void prepararImpresora(QPrinter& impresora, Papel papel, bool horizontal);

// The printer this program's previews and prints start from until it ends ("" =
// the system's default). Choosing it leaves the system's default as it was.
QString impresoraPrograma();
void fijarImpresoraPrograma(const QString& nombre);
// The printer a printer dialog left: its name, or the file it prints to.
void recordarImpresoraPrograma(const QPrinter& elegida);

class SalidaReporte {
public:
    virtual ~SalidaReporte();
    // Paints one more page; the device is opened at the first one.
    bool agregar(const PaginaReporte& pagina);
    // Closes the device; true when every page was written.
    bool terminar();
    int paginas() const { return paginas_; }
    const QString& error() const { return error_; }

protected:
    virtual QPaintDevice* dispositivo() = 0;
    virtual bool nuevaPagina() = 0;
    // Before the first page: the place the pages go to. False with error_ set.
    virtual bool abrirSalida() { return true; }
    // After the last page, or after a failure (`completa` false): what was written
    // is kept or dropped. False with error_ set.
    virtual bool cerrarSalida(bool completa) { return completa; }
    std::unique_ptr<QPainter> pintor_;
    int paginas_ = 0;
    QString error_;
};

// A PDF file written through EscritorArchivo: the pages' device, and the file
// taken under its name only once every page is written, so that a report that
// fails, or a disk that fills, leaves no half file under it; each failure is told
// in `error` with the system's reason.
class ArchivoPdf {
public:
    ArchivoPdf(const QString& ruta, const QPageLayout& pagina, int resolucion, const QString& titulo,
               const QString& creador);
    ~ArchivoPdf();
    QPaintDevice* dispositivo();
    bool abrir(QString& error);
    bool nuevaPagina(QString& error);
    bool cerrar(bool completa, QString& error);

private:
    std::unique_ptr<EscritorArchivo> archivo_;
    std::unique_ptr<QPdfWriter> escritor_;
};

// Writes a PDF file; nothing is written until the first page arrives (ArchivoPdf).
class SalidaPdf : public SalidaReporte {
public:
    SalidaPdf(const QString& ruta, Papel papel, bool horizontal, const QString& titulo = {});
    ~SalidaPdf() override;

protected:
    QPaintDevice* dispositivo() override;
    bool nuevaPagina() override;
    bool abrirSalida() override;
    bool cerrarSalida(bool completa) override;

private:
    ArchivoPdf pdf_;
};

// Prints on a printer already set up (paper, orientation, full page). A printer
// that prints to a PDF file has its pages written as SalidaPdf writes them, with
// the printer's page and resolution: complete under the file's name, or not at
// all and with the system's reason.
class SalidaImpresora : public SalidaReporte {
public:
    explicit SalidaImpresora(QPrinter& impresora);
    ~SalidaImpresora() override;

protected:
    QPaintDevice* dispositivo() override;
    bool nuevaPagina() override;
    bool abrirSalida() override;
    bool cerrarSalida(bool completa) override;

private:
    QPrinter& impresora_;
    std::unique_ptr<ArchivoPdf> pdf_;
};

}  // namespace vk::reportes
