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
#include <QLineEdit>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSplitter>
#include <QTreeView>
#include <QAbstractItemView>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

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

// The one extension a filter names ("Archivos de texto(*.txt)" gives "txt"); none
// when it names several ("*.txt *.prn") or a wildcard ("*.*").
QString extensionDelFiltro(const QString& filtro)
{
    QString patrones = filtro;
    const qsizetype abre = filtro.lastIndexOf(u'(');
    const qsizetype cierra = filtro.lastIndexOf(u')');
    if (abre >= 0 && cierra > abre)
        patrones = filtro.mid(abre + 1, cierra - abre - 1);
    static const QRegularExpression separadores(QStringLiteral("[\\s;]+"));
    const QStringList lista = patrones.split(separadores, Qt::SkipEmptyParts);
    static const QRegularExpression unaExtension(QStringLiteral("^\\*\\.([^*?\\[\\]./\\\\]+)$"));
    const QRegularExpressionMatch m = lista.size() == 1 ? unaExtension.match(lista.first()) : QRegularExpressionMatch();
    return m.hasMatch() ? m.captured(1) : QString();
}

// Whether a kind of file goes by that ending in Qt's MIME database (the freedesktop
// one: the system's, or the copy Qt carries on Windows); a number is never one.
bool extensionConocida(const QString& sufijo)
{
    static const QRegularExpression letra(QStringLiteral("\\p{L}"));
    if (!sufijo.contains(letra))
        return false;
    const QList<QMimeType> tipos = QMimeDatabase().mimeTypesForFileName(QStringLiteral("a.") + sufijo);
    return std::any_of(tipos.cbegin(), tipos.cend(),
                       [&](const QMimeType& t) { return t.suffixes().contains(sufijo, Qt::CaseInsensitive); });
}

// The name a save dialog writes for what the user typed under `filtro`: with the
// filter's extension added, as the user expects of a dialog whose "Archivos de tipo"
// names one. A name that already ends in it keeps it, in any case; so does one that
// ends in the extension of another kind of file the system knows ("datos.csv"): the
// user chose that kind. A dot inside a name is no extension ("Respaldo 01.05.2024",
// "Resumen.final"), nor is a number after it; trailing dots and blanks go, as on
// Windows. A filter of several extensions, or of any ("*.*"), adds nothing.
QString completarExtension(const QString& ruta, const QString& filtro)
{
    const QString extension = extensionDelFiltro(filtro);
    if (extension.isEmpty())
        return ruta;
    const qsizetype separador = qMax(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(u'\\'));
    const QString nombre = ruta.mid(separador + 1);
    // A pattern typed to narrow the list, or only dots: no name to complete.
    static const QRegularExpression sinNombre(QStringLiteral("^[.\\s]*$|[*?]"));
    if (sinNombre.match(nombre).hasMatch())
        return ruta;
    const QString sufijo = QFileInfo(nombre).suffix();
    if (sufijo.compare(extension, Qt::CaseInsensitive) == 0)
        return ruta;
    if (extensionConocida(sufijo))
        return ruta;
    QString r = ruta;
    while (r.endsWith(u'.') || r.endsWith(u' '))
        r.chop(1);
    return r + u'.' + extension;
}

// The save dialog completes the typed name before Qt's own checks of it run: the
// question before replacing a file then names the file that would be replaced, and a
// folder typed to go into it is still gone into.
class DialogoGuardar final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        if (auto* caja = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            const QString escrito = caja->text();
            if (!escrito.trimmed().isEmpty() && !QFileInfo(directory(), escrito).isDir()) {
                const QString completo = completarExtension(escrito, selectedNameFilter());
                if (completo != escrito)
                    caja->setText(completo);
            }
        }
        QFileDialog::accept();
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
        // The dialog completed the typed name already; a name that reached it
        // otherwise gets the same rule.
        QString r = exec(*d);
        if (!r.isEmpty())
            r = completarExtension(r, d->selectedNameFilter());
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
    const QString carpeta = esCarpeta ? inicial : info.absolutePath();
    auto d = clase == ClaseDialogoArchivo::Guardar ? std::make_unique<DialogoGuardar>(padre, titulo, carpeta)
                                                   : std::make_unique<QFileDialog>(padre, titulo, carpeta);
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
