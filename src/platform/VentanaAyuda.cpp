/*
 * Shows local HTML help pages in a dialog built around a text browser. Pages are named relative to
 * the help folder, and abrir only loads one: showing the dialog is left to the caller.
 */
#include "VentanaAyuda.h"

#include "Rutas.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vk {

VentanaAyuda::VentanaAyuda(QWidget* padre) : QDialog(padre), navegador_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("VentanaAyuda"));
    setWindowTitle(QStringLiteral("Ayuda de VAKELOR"));
    navegador_->setObjectName(QStringLiteral("txtAyuda"));
    navegador_->setOpenExternalLinks(true);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(navegador_);
    resize(800, 600);
}

QString VentanaAyuda::carpetaAyudas()
{
    return unirRuta(carpetaRecursos(), QStringLiteral("Ayudas"));
}

bool VentanaAyuda::abrir(const QString& pagina)
{
    const QString ruta = unirRuta(carpetaAyudas(), pagina);
    // Pages are looked up inside the help folder only.
    if (!QFileInfo(ruta).canonicalFilePath().startsWith(QFileInfo(carpetaAyudas()).canonicalFilePath()) ||
        !QFileInfo(ruta).isFile())
        return false;
    // The search paths go in before the source, because loading the page already looks up its
    // images and style sheets.
    navegador_->setSearchPaths({carpetaAyudas()});
    navegador_->setSource(QUrl::fromLocalFile(ruta));
    return true;
}

}  // namespace vk
