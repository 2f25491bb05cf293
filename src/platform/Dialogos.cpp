#include "Dialogos.h"

#include "Rutas.h"

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QDateTime>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QSplitter>
#include <QTreeView>
#include <QAbstractItemView>
#include <QPrintDialog>
#include <QPrinter>

namespace vk {

namespace {

// The kind of an entry in Spanish: Qt's own words for it come untranslated, and a
// file's kind would be the system's description of its type, in English.
class ProveedorIconos final : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Unidad");
        if (info.isDir())
            return QStringLiteral("Carpeta");
        const QString sufijo = info.suffix();
        return sufijo.isEmpty() ? QStringLiteral("Archivo") : QStringLiteral("Archivo ") + sufijo.toUpper();
    }
};

// The modification date as the program writes dates, not in the system's format
// (an English month name under most locales).
class ModeloArchivos final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int rol) const override
    {
        if (rol == Qt::DisplayRole && indice.column() == 3)
            if (const auto* fs = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QDateTime t = fs->lastModified(mapToSource(indice));
                return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
            }
        return QIdentityProxyModel::data(indice, rol);
    }
};

QString exec(QFileDialog& d)
{
    if (d.exec() != QDialog::Accepted)
        return QString();
    const QStringList elegidos = d.selectedFiles();
    return elegidos.isEmpty() ? QString() : elegidos.first();
}

class DialogosInteractivos final : public ServicioDialogos {
public:
    QString abrirArchivo(QWidget* padre, const QString& titulo, const QString& carpeta,
                         const QString& filtro) override
    {
        const auto d = crearDialogoArchivos(padre, titulo, carpeta, filtro, ClaseDialogoArchivo::Abrir);
        const QString r = exec(*d);
        recordarCarpetaDialogo(r);
        return r;
    }
    QString guardarArchivo(QWidget* padre, const QString& titulo, const QString& ruta,
                           const QString& filtro) override
    {
        const auto d = crearDialogoArchivos(padre, titulo, ruta, filtro, ClaseDialogoArchivo::Guardar);
        const QString r = exec(*d);
        recordarCarpetaDialogo(r);
        return r;
    }
    QString elegirCarpeta(QWidget* padre, const QString& titulo, const QString& carpeta) override
    {
        const auto d = crearDialogoArchivos(padre, titulo, carpeta, QString(), ClaseDialogoArchivo::Carpeta);
        const QString r = exec(*d);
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

std::unique_ptr<QFileDialog> crearDialogoArchivos(QWidget* padre, const QString& titulo, const QString& ruta,
                                                  const QString& filtro, ClaseDialogoArchivo clase)
{
    static ProveedorIconos iconos;
    const QString inicial = rutaInicialDialogo(ruta);
    const QFileInfo info(inicial);
    const bool esCarpeta = clase == ClaseDialogoArchivo::Carpeta || info.isDir();
    auto d = std::make_unique<QFileDialog>(padre, titulo, esCarpeta ? inicial : info.absolutePath());
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setIconProvider(&iconos);
    d->setProxyModel(new ModeloArchivos(d.get()));
    d->setViewMode(QFileDialog::Detail);
    d->setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    d->setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    switch (clase) {
    case ClaseDialogoArchivo::Abrir:
        d->setAcceptMode(QFileDialog::AcceptOpen);
        d->setFileMode(QFileDialog::ExistingFile);
        d->setLabelText(QFileDialog::Accept, QStringLiteral("&Abrir"));
        break;
    case ClaseDialogoArchivo::Guardar:
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
        d->setLabelText(QFileDialog::Accept, QStringLiteral("&Guardar"));
        break;
    case ClaseDialogoArchivo::Carpeta:
        d->setAcceptMode(QFileDialog::AcceptOpen);
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly);
        d->setLabelText(QFileDialog::Accept, QStringLiteral("&Elegir"));
        break;
    }
    if (clase == ClaseDialogoArchivo::Carpeta) {
        d->setLabelText(QFileDialog::FileName, QStringLiteral("Carpeta:"));
    } else {
        d->setLabelText(QFileDialog::FileName, QStringLiteral("Nombre de archivo:"));
        d->setLabelText(QFileDialog::FileType, QStringLiteral("Archivos de tipo:"));
        if (!filtro.isEmpty())
            d->setNameFilters(filtro.split(QStringLiteral(";;")));
        if (!esCarpeta && !info.fileName().isEmpty())
            d->selectFile(info.fileName());
    }
    // Names, kinds and dates are shown whole: the columns follow their contents as
    // the folder is read, the places on the left get the room their names need, and
    // the dialog starts wide enough for all of it.
    d->resize(900, 520);
    if (auto* lugares = d->findChild<QSplitter*>(QStringLiteral("splitter")); lugares && lugares->count() == 2) {
        int ancho = 0;
        if (auto* barra = d->findChild<QAbstractItemView*>(QStringLiteral("sidebar")); barra && barra->model())
            for (int i = 0; i < barra->model()->rowCount(); ++i)
                ancho = qMax(ancho, barra->fontMetrics().horizontalAdvance(
                                        barra->model()->index(i, 0).data().toString()));
        const int izquierda = qMax(ancho + 60, 160);
        lugares->setSizes({izquierda, qMax(d->width() - izquierda, 400)});
    }
    if (auto* fs = d->findChild<QFileSystemModel*>()) {
        QFileDialog* dialogo = d.get();
        QObject::connect(fs, &QFileSystemModel::directoryLoaded, dialogo, [dialogo] {
            if (auto* vista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView")))
                for (int c = 0; c < 4; ++c)
                    vista->resizeColumnToContents(c);
        });
    }
    return d;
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
