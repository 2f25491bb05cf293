#pragma once
// The preview window of a report: its pages in a print preview, with buttons to
// print them, save them as a PDF file, move between pages and zoom.
#include "MaquetaReporte.h"

#include <QDialog>
#include <QList>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

namespace vk::reportes {

class SalidaReporte;

class VentanaReporte : public QDialog {
    Q_OBJECT
public:
    VentanaReporte(QList<PaginaReporte> paginas, Papel papel, bool horizontal, const QString& titulo,
                   QWidget* padre = nullptr);
    ~VentanaReporte() override;

    int paginas() const { return int(paginas_.size()); }
    const QList<PaginaReporte>& paginasReporte() const { return paginas_; }
    QPrintPreviewWidget* vista() const { return vista_; }
    QPrinter* impresoraVista() const { return impresora_.get(); }
    QToolBar* barra() const { return barra_; }

public slots:
    // Asks for the printer (through the dialog service) and prints every page.
    bool imprimir();
    // Asks for a file name (through the dialog service) and writes the pages as PDF.
    bool guardarPdf();

private:
    void pintar(QPrinter* impresora);
    // Shows the page, within the report's, and says it in the page label.
    void irAPagina(int pagina);
    void mostrarPagina();
    // Writes every page; a failure is shown to the user.
    bool escribir(SalidaReporte& salida);
    QList<PaginaReporte> paginas_;
    Papel papel_;
    bool horizontal_;
    std::unique_ptr<QPrinter> impresora_;
    QPrintPreviewWidget* vista_ = nullptr;
    QToolBar* barra_ = nullptr;
    QLabel* lblPagina_ = nullptr;
};

}  // namespace vk::reportes
