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
#include <QRegularExpression>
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

// The endings of plain text, the kind of file the program's text filters write
// ("Archivos de texto (*.txt)"): text itself, and the delimited data other programs
// read as text (comma or tab separated, as the program's own import filters name
// "*.csv", print files, data files). A text file saved under any of them is what its
// name says. Documents of their own format (PDF, word processors' and spreadsheets'
// files) are not among them: a text file under such a name would not open as one.
bool esExtensionDeTexto(const QString& sufijo)
{
    static const QStringList texto = {QStringLiteral("txt"), QStringLiteral("csv"), QStringLiteral("tsv"),
                                      QStringLiteral("tab"), QStringLiteral("prn"), QStringLiteral("dat")};
    return texto.contains(sufijo, Qt::CaseInsensitive);
}

// The name Qt's dialog reads in what was typed, cleaned: a name in quotes (as a
// copied path often comes) is the name inside them, of several the first, as Qt
// reads them; blanks and dots after a name go, as on Windows. Empty when there is no
// name to clean, and Qt's own reading stands: nothing typed, only dots (".." goes up
// a folder), a folder's path ending in its separator, or a pattern typed to narrow
// the list.
QString nombreEscrito(const QString& escrito)
{
    QString r = escrito.contains(u'"') ? escrito.section(u'"', 1, 1) : escrito;
    const qsizetype separador = qMax(r.lastIndexOf(u'/'), r.lastIndexOf(u'\\'));
    static const QRegularExpression sinNombre(QStringLiteral("^[.\\s]*$|[*?]"));
    if (sinNombre.match(r.mid(separador + 1)).hasMatch())
        return QString();
    while (!r.isEmpty() && (r.endsWith(u'.') || r.back().isSpace()))
        r.chop(1);
    return r;
}

// The name a save dialog writes for a cleaned name typed under `filtro`: with the
// filter's one extension added, as the user expects of a dialog whose "Archivos de
// tipo" names one. A name that already ends in it keeps it, in any case. Under a
// filter of plain text, a name that ends in another ending of plain text keeps it
// too ("datos.csv": the user chose that kind of text); any other ending is part of
// the name ("Censo.es", "Reporte Mz.A", "Respaldo 01.05.2024", "informe.pdf") and
// gets the filter's. A filter of a format of its own ("Documentos PDF (*.pdf)")
// takes no other ending: what it writes is always named as what it is ("datos.csv"
// becomes "datos.csv.pdf"). A filter of several extensions, or of any ("*.*"), adds
// nothing.
QString completarExtension(const QString& ruta, const QString& filtro)
{
    const QString extension = extensionDelFiltro(filtro);
    if (extension.isEmpty())
        return ruta;
    const qsizetype separador = qMax(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(u'\\'));
    const QString sufijo = QFileInfo(ruta.mid(separador + 1)).suffix();
    if (sufijo.compare(extension, Qt::CaseInsensitive) == 0)
        return ruta;
    if (esExtensionDeTexto(extension) && esExtensionDeTexto(sufijo))
        return ruta;
    return ruta + u'.' + extension;
}

// The save dialog makes the final name of what was typed before Qt's own checks of
// it run: the question before replacing a file then names the file that is written,
// and a folder typed to go into it is still gone into. Nothing renames the answer
// after the dialog.
class DialogoGuardar final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        if (auto* caja = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            const QString escrito = caja->text();
            QString final = nombreEscrito(escrito);
            if (!final.isEmpty()) {
                if (!QFileInfo(directory(), final).isDir())
                    final = completarExtension(final, selectedNameFilter());
                if (final != escrito)
                    caja->setText(final);
                // Qt takes the files selected in the list before the name in the box,
                // and the list can hold a stale selection (the folder itself, selected
                // while the box was empty, once a question was answered "No"): the
                // box's name is what is asked about and chosen.
                if (auto* lista = findChild<QAbstractItemView*>(QStringLiteral("listView"));
                    lista && lista->selectionModel())
                    lista->selectionModel()->clearSelection();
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
        // The dialog made the final name and asked about it: it is returned as chosen.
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
