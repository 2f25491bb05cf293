#pragma once
// Help window: HTML help pages in a text browser, opened at a page.
#include <QDialog>

class QTextBrowser;

namespace vk {

class VentanaAyuda : public QDialog {
    Q_OBJECT
public:
    explicit VentanaAyuda(QWidget* padre = nullptr);
    // Opens a page of the help folder ("Ayudas" under the read-only resources).
    // Returns false (and shows nothing) when the page does not exist.
    bool abrir(const QString& pagina);
    QTextBrowser* navegador() const { return navegador_; }
    static QString carpetaAyudas();

private:
    QTextBrowser* navegador_;
};

}  // namespace vk
