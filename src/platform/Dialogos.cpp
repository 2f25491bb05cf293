#include "Dialogos.h"

#include "Rutas.h"

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace vk {

namespace {

class DialogosInteractivos final : public ServicioDialogos {
public:
    QString abrirArchivo(QWidget* padre, const QString& titulo, const QString& carpeta,
                         const QString& filtro) override
    {
        const QString r = QFileDialog::getOpenFileName(padre, titulo, rutaInicialDialogo(carpeta), filtro);
        recordarCarpetaDialogo(r);
        return r;
    }
    QString guardarArchivo(QWidget* padre, const QString& titulo, const QString& ruta,
                           const QString& filtro) override
    {
        const QString r = QFileDialog::getSaveFileName(padre, titulo, rutaInicialDialogo(ruta), filtro);
        recordarCarpetaDialogo(r);
        return r;
    }
    QString elegirCarpeta(QWidget* padre, const QString& titulo, const QString& carpeta) override
    {
        const QString r = QFileDialog::getExistingDirectory(padre, titulo, rutaInicialDialogo(carpeta));
        recordarCarpetaDialogo(r, true);
        return r;
    }
    bool configurarImpresion(QWidget* padre, QPrinter& impresora) override
    {
        QPrintDialog dialogo(&impresora, padre);
        return dialogo.exec() == QDialog::Accepted;
    }
    std::optional<QColor> elegirColor(QWidget* padre, const QColor& inicial) override
    {
        const QColor c = QColorDialog::getColor(inicial, padre);
        if (!c.isValid())
            return std::nullopt;
        return c;
    }
};

ServicioDialogos* gServicio = nullptr;

const QString kClaveUltimaCarpeta = QStringLiteral("UltimaCarpetaArchivos");

}  // namespace

QString rutaInicialDialogo(const QString& ruta)
{
    const QString r = QDir::fromNativeSeparators(ruta.trimmed());
    if (!r.isEmpty() && QDir::isAbsolutePath(r))
        return r;
    QString carpeta = configuracionUsuario()->value(kClaveUltimaCarpeta).toString();
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        carpeta = carpetaDatos();
    return r.isEmpty() ? carpeta : QDir(carpeta).filePath(r);
}

void recordarCarpetaDialogo(const QString& elegida, bool esCarpeta)
{
    if (elegida.trimmed().isEmpty())
        return;
    const QFileInfo info(QDir::fromNativeSeparators(elegida));
    const QString carpeta = esCarpeta ? info.absoluteFilePath() : info.absolutePath();
    auto s = configuracionUsuario();
    s->setValue(kClaveUltimaCarpeta, carpeta);
}

ServicioDialogos& servicioDialogos()
{
    static DialogosInteractivos interactivo;
    return gServicio ? *gServicio : interactivo;
}

void establecerServicioDialogos(ServicioDialogos* servicio)
{
    gServicio = servicio;
}

}  // namespace vk
