#include "Dialogos.h"

#include <QColorDialog>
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
        return QFileDialog::getOpenFileName(padre, titulo, carpeta, filtro);
    }
    QString guardarArchivo(QWidget* padre, const QString& titulo, const QString& ruta,
                           const QString& filtro) override
    {
        return QFileDialog::getSaveFileName(padre, titulo, ruta, filtro);
    }
    QString elegirCarpeta(QWidget* padre, const QString& titulo, const QString& carpeta) override
    {
        return QFileDialog::getExistingDirectory(padre, titulo, carpeta);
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

}  // namespace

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
