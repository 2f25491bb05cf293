#include "Dialogos.h"

#include "Mensajes.h"
#include "Rutas.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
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
#include <QPointer>
#include <QPrinter>
#include <QPushButton>

#ifdef Q_OS_UNIX
#include <climits>
#include <unistd.h>
#endif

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

// The patterns of a filter ("Archivos planos (*.txt *.prn)" gives "*.txt" and
// "*.prn"), as Qt's dialog reads them.
QStringList patronesDelFiltro(const QString& filtro)
{
    QString patrones = filtro;
    const qsizetype abre = filtro.lastIndexOf(u'(');
    const qsizetype cierra = filtro.lastIndexOf(u')');
    if (abre >= 0 && cierra > abre)
        patrones = filtro.mid(abre + 1, cierra - abre - 1);
    static const QRegularExpression separadores(QStringLiteral("[\\s;]+"));
    return patrones.split(separadores, Qt::SkipEmptyParts);
}

// The one extension a filter names ("Archivos de texto(*.txt)" gives "txt"); none
// when it names several ("*.txt *.prn") or a wildcard ("*.*").
QString extensionDelFiltro(const QString& filtro)
{
    const QStringList lista = patronesDelFiltro(filtro);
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

// What the name box of a save dialog holds, read as Qt reads it: a name in quotes
// (as a copied path often comes) is the name inside them, of several the first.
struct Escrito {
    enum Clase {
        Vacio,    // no name: nothing typed, or only blanks or dots (but for "."
                  // and "..", which are folders)
        Carpeta,  // a folder's path: ending in its separator (blanks and dots after
                  // it are no name), or in "." or ".."
        Patron,   // holds a wildcard, "*" or "?": no file is named so on Windows, and
                  // Qt would take it for the file's name
        Nombre    // a file's name (or a folder's, typed without its separator)
    };
    Clase clase;
    // Carpeta: the folder's path as typed; Nombre: the name, cleaned (blanks and dots
    // after it go, as on Windows).
    QString texto;
};

Escrito leerEscrito(const QString& escrito)
{
    QString r = escrito.contains(u'"') ? escrito.section(u'"', 1, 1) : escrito;
    if (r.contains(u'*') || r.contains(u'?'))
        return {Escrito::Patron, r};
    const qsizetype separador = qMax(r.lastIndexOf(u'/'), r.lastIndexOf(u'\\'));
    const QString nombre = r.mid(separador + 1);
    if (nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return {Escrito::Carpeta, r};
    static const QRegularExpression sinNombre(QStringLiteral("^[.\\s]*$"));
    if (sinNombre.match(nombre).hasMatch()) {
        const QString carpeta = r.left(separador + 1);
        return {carpeta.trimmed().isEmpty() ? Escrito::Vacio : Escrito::Carpeta, carpeta};
    }
    while (r.endsWith(u'.') || r.back().isSpace())
        r.chop(1);
    return {Escrito::Nombre, r};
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

// Whether the last part of `ruta` (an absolute path) is a name too long for the file
// system of the folder it goes in, which would refuse to create it. On Linux and
// the other Unix systems the limit is the folder's own (pathconf), counted in the
// bytes of the name as the system stores it: a name of accented letters reaches it
// in fewer characters. On Windows it is 255 UTF-16 units, the limit of NTFS, exFAT
// and FAT's long names alike. A folder not there yet is judged by the nearest one
// that is.
bool nombreDemasiadoLargo(const QString& ruta)
{
    const QFileInfo info(ruta);
    const QString nombre = info.fileName();
#ifdef Q_OS_UNIX
    QString carpeta = info.absolutePath();
    while (!QFileInfo(carpeta).isDir()) {
        const QString arriba = QFileInfo(carpeta).absolutePath();
        if (arriba == carpeta)
            break;
        carpeta = arriba;
    }
    long maximo = ::pathconf(QFile::encodeName(carpeta).constData(), _PC_NAME_MAX);
    if (maximo <= 0)
        maximo = NAME_MAX;
    return QFile::encodeName(nombre).size() > maximo;
#else
    return nombre.size() > 255;
#endif
}

const QString kPatron = QStringLiteral("Un nombre de archivo no puede contener los caracteres * ni ?");
const QString kDemasiadoLargo = QStringLiteral(
    "El nombre de archivo es demasiado largo para el sistema de archivos. Escriba un nombre más corto.");

// The save dialog makes the final name of what was typed before Qt's own checks of
// it run: the question before replacing a file then names the file that is written,
// and a folder typed to go into it is still gone into. Nothing renames the answer
// after the dialog. What holds no file's name is never returned, though Qt's dialog
// would return it: a pattern or a name too long for the file system is refused with
// a message, and the dialog stays open for the user to correct it; a path ending in
// a folder goes into the folder, or says that it is not there; blanks and dots alone
// do nothing, as an empty box. Choosing a kind of file leaves a name in the box, not
// the pattern Qt would make of it ("IPS_05001.*" under "*.*").
class DialogoGuardar final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    ~DialogoGuardar() override
    {
        // Nothing of this class runs while the dialog is taken apart.
        for (const QMetaObject::Connection& c : conexiones_)
            QObject::disconnect(c);
        for (QObject* vigilado : {static_cast<QObject*>(boton_), static_cast<QObject*>(listaTipos_)})
            if (vigilado)
                vigilado->removeEventFilter(this);
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        // Qt makes the accept button again when the accept mode is set, and the kinds
        // of file are given after the dialog is made: what is watched is found once
        // the dialog is set up, before the user can act on it.
        if (!caja_)
            vigilar();
        QFileDialog::showEvent(e);
    }

    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (objeto == boton_ && e->type() == QEvent::EnabledChange)
            mantenerGuardar();
        else if (objeto == listaTipos_ && e->type() == QEvent::Show && caja_)
            antesDelTipo_ = caja_->text();
        return QFileDialog::eventFilter(objeto, e);
    }

    void accept() override
    {
        if (!caja_)
            caja_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!caja_) {
            QFileDialog::accept();
            return;
        }
        const QString escrito = caja_->text();
        const Escrito e = leerEscrito(escrito);
        switch (e.clase) {
        case Escrito::Vacio:
            // An empty box leaves Qt to open the folder selected in the list, if one is.
            if (escrito.isEmpty())
                QFileDialog::accept();
            return;
        case Escrito::Patron:
            MsgBox(kPatron, Icono::Exclamacion);
            return;
        case Escrito::Carpeta:
            entrarEnCarpeta(e.texto);
            return;
        case Escrito::Nombre:
            break;
        }
        QString final = e.texto;
        if (!QFileInfo(directory(), final).isDir()) {
            final = completarExtension(final, selectedNameFilter());
            if (nombreDemasiadoLargo(QFileInfo(directory(), final).absoluteFilePath())) {
                MsgBox(kDemasiadoLargo, Icono::Exclamacion);
                return;
            }
        }
        if (final != escrito)
            caja_->setText(final);
        limpiarSeleccion();
        QFileDialog::accept();
    }

private:
    void vigilar()
    {
        caja_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* botones = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        boton_ = botones ? botones->button(QDialogButtonBox::Save) : nullptr;
        auto* tipos = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (!caja_)
            return;
        if (boton_) {
            // Qt greys the button out for a name too long, whenever it looks at the
            // name: after each change of it, and when the folder changes.
            boton_->installEventFilter(this);
            conexiones_ << connect(caja_, &QLineEdit::textChanged, this, [this] { mantenerGuardar(); });
            mantenerGuardar();
        }
        if (!tipos)
            return;
        // Qt rewrites the name for the kind chosen before the dialog says which it is:
        // the box is read before it, when the choice moves to another kind, and when
        // the list of kinds opens (the kind shown chosen again there moves nothing).
        listaTipos_ = tipos->view();
        listaTipos_->installEventFilter(this);
        tipoMostrado_ = selectedNameFilter();
        antesDelTipo_ = caja_->text();
        conexiones_ << connect(tipos, &QComboBox::currentIndexChanged, this, [this] { antesDelTipo_ = caja_->text(); });
        conexiones_ << connect(this, &QFileDialog::filterSelected, this, [this](const QString& filtro) {
            const QString nombre = nombreParaTipo(antesDelTipo_, tipoMostrado_, filtro);
            tipoMostrado_ = filtro;
            antesDelTipo_ = nombre;
            if (caja_->text() != nombre)
                caja_->setText(nombre);
        });
    }

    // The name the box holds once the kind `nuevo` is chosen where `anterior` was,
    // for what it held before: the extension the former kind gives goes, the new
    // kind's goes on as a save under it would add it ("IPS_05001.txt" is
    // "IPS_05001" under "*.*", and "IPS_05001.txt" again back under "*.txt"); an
    // ending the name has of its own stays ("datos.csv"). What is no file's name
    // (a pattern, a folder) stays as it was typed.
    QString nombreParaTipo(const QString& escrito, const QString& anterior, const QString& nuevo) const
    {
        const Escrito e = leerEscrito(escrito);
        if (e.clase != Escrito::Nombre || QFileInfo(directory(), e.texto).isDir())
            return escrito;
        QString nombre = e.texto;
        const QString extension = extensionDelFiltro(anterior);
        const qsizetype separador = qMax(nombre.lastIndexOf(u'/'), nombre.lastIndexOf(u'\\'));
        const QFileInfo info(nombre.mid(separador + 1));
        if (!extension.isEmpty() && !info.completeBaseName().isEmpty() &&
            info.suffix().compare(extension, Qt::CaseInsensitive) == 0)
            nombre.chop(extension.size() + 1);
        return completarExtension(nombre, nuevo);
    }

    // Guardar stays enabled for a name too long, for a click or Enter to say why it
    // is refused.
    void mantenerGuardar()
    {
        if (boton_ && caja_ && !boton_->isEnabled() && demasiadoLargo(caja_->text()))
            boton_->setEnabled(true);
    }

    bool demasiadoLargo(const QString& escrito) const
    {
        const Escrito e = leerEscrito(escrito);
        if (e.clase != Escrito::Nombre || QFileInfo(directory(), e.texto).isDir())
            return false;
        const QString final = completarExtension(e.texto, selectedNameFilter());
        return nombreDemasiadoLargo(QFileInfo(directory(), final).absoluteFilePath());
    }

    // A path that names a folder and no file: Qt goes into the folder, as for a
    // folder's name typed, when it is there (Qt's reading of it, so that "~/" is
    // the home folder); the box, which holds no name then, is emptied for one, but
    // for "..", which Qt leaves selected to go up again. Else the user is told.
    void entrarEnCarpeta(QString carpeta)
    {
        // The box was read with either separator, as a Windows user types it: Qt reads
        // it so too.
        carpeta.replace(u'\\', u'/');
        if (caja_->text() != carpeta)
            caja_->setText(carpeta);
        limpiarSeleccion();
        const QStringList elegidos = selectedFiles();
        if (elegidos.isEmpty() || !QFileInfo(elegidos.first()).isDir()) {
            QString nombre = QDir::toNativeSeparators(carpeta);
            while (nombre.size() > 1 && (nombre.endsWith(u'/') || nombre.endsWith(u'\\')))
                nombre.chop(1);
            MsgBox(QStringLiteral("La carpeta ") + nombre + QStringLiteral(" no existe"), Icono::Exclamacion);
            return;
        }
        QFileDialog::accept();
        if (carpeta != QLatin1String(".."))
            caja_->clear();
    }

    // Qt takes the files selected in the list before the name in the box, and the
    // list can hold a stale selection (the folder itself, selected while the box was
    // empty, once a question was answered "No"): the box's name is what is asked
    // about and chosen.
    void limpiarSeleccion()
    {
        if (auto* lista = findChild<QAbstractItemView*>(QStringLiteral("listView")); lista && lista->selectionModel())
            lista->selectionModel()->clearSelection();
    }

    QPointer<QLineEdit> caja_;
    QPointer<QPushButton> boton_;
    QPointer<QAbstractItemView> listaTipos_;
    QString tipoMostrado_;
    QString antesDelTipo_;
    QList<QMetaObject::Connection> conexiones_;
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
        // Again whenever the list shows other names: another kind of file chosen
        // (the model sorts and filters anew), a sort by another column.
        const auto ajustarColumnas = [dialogo] {
            if (auto* vista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView")))
                for (int c = 0; c < 4; ++c)
                    vista->resizeColumnToContents(c);
        };
        QObject::connect(fs, &QFileSystemModel::directoryLoaded, dialogo, ajustarColumnas);
        QObject::connect(fs, &QAbstractItemModel::layoutChanged, dialogo, ajustarColumnas);
        // "*.*" is every file, as on Windows, where the program's filters come from
        // ("Todos los archivos (*.*)"): Qt reads it as the names that hold a dot and
        // hid the ones that hold none, such as the file a save under that kind writes
        // ("IPS_05001"). Qt sets the list's patterns for the kind chosen before it
        // says which it is: they are mended after it.
        const auto mostrarTipo = [fs](const QString& tipo) {
            QStringList patrones = patronesDelFiltro(tipo);
            if (!patrones.contains(QStringLiteral("*.*")))
                return;
            for (QString& p : patrones)
                if (p == QLatin1String("*.*"))
                    p = QStringLiteral("*");
            fs->setNameFilters(patrones);
        };
        QObject::connect(dialogo, &QFileDialog::filterSelected, fs, mostrarTipo);
        if (!filtro.isEmpty())
            mostrarTipo(dialogo->selectedNameFilter());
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
