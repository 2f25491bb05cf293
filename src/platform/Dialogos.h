#pragma once
// Common dialogs (open, save, folder, printer set-up, colour). Windows reach them
// through the current service so that tests can answer them from a queue.
#include <QColor>
#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QPrinter;
class QWidget;

namespace vk {

class ServicioDialogos {
public:
    virtual ~ServicioDialogos() = default;
    // Each returns an empty string (or nullopt / false) when the user cancels.
    virtual QString abrirArchivo(QWidget* padre, const QString& titulo, const QString& carpeta,
                                 const QString& filtro) = 0;
    // The save dialog returns the file it asked about: it makes the final name of what
    // was typed before asking whether to replace a file of that name, and nothing
    // renames its answer afterwards. The final name is the one inside quotes when it
    // was typed in them (of several, the first, as Qt reads them), without the blanks
    // and dots after it. Under a filter that names one extension ("Archivos de
    // texto(*.txt)") it ends in that extension, in capitals or not, with one exception:
    // under a filter of plain text a name keeps another ending of plain text typed
    // with it (txt, csv, tsv, tab, prn, dat: "datos.csv"). Any other ending is part of
    // the name ("Censo.es" gives "Censo.es.txt"), a document format's too ("informe.pdf"
    // gives "informe.pdf.txt": what is written is plain text); a filter of a format of
    // its own ("Documentos PDF (*.pdf)") always gets its extension ("datos.csv" is
    // saved as "datos.csv.pdf"). A filter of several extensions, or of any, adds none.
    // It never returns what names no file to write, though Qt's own dialog would: a
    // name holding a wildcard ("IPS*", "Reporte?") or too long for the file system is
    // refused with a message, and the dialog stays open for the user to correct it; a
    // path ending in a folder ("Respaldos/") goes into the folder, or says it is not
    // there; blanks or dots alone do nothing, as an empty box. Choosing a kind of file
    // in the dialog leaves a name in the box, never a pattern: the extension the kind
    // shown before gives goes, the chosen one's goes on, none under "*.*"
    // ("IPS_05001.txt" becomes "IPS_05001"), and an ending of the name's own stays.
    virtual QString guardarArchivo(QWidget* padre, const QString& titulo, const QString& ruta,
                                   const QString& filtro) = 0;
    virtual QString elegirCarpeta(QWidget* padre, const QString& titulo,
                                  const QString& carpeta) = 0;
    virtual bool configurarImpresion(QWidget* padre, QPrinter& impresora) = 0;
    virtual std::optional<QColor> elegirColor(QWidget* padre, const QColor& inicial) = 0;
};

// Where a file dialog starts: an absolute path is kept; a bare file name, a
// relative path or nothing starts in the folder last chosen in a file dialog,
// else in the program's data folder (never the process's working folder).
QString rutaInicialDialogo(const QString& ruta);
// Remembers the folder of a path chosen in a file dialog (a folder itself when
// `esCarpeta`) as the folder of the next one.
void recordarCarpetaDialogo(const QString& elegida, bool esCarpeta = false);

// The file dialog the interactive service shows: Qt's own (the same on every
// system), in Spanish whatever Qt's catalogue lacks (kinds of file, dates, the
// accept button), in its detail view with the names whole (the columns follow the
// names shown, another kind of file chosen too); a filter of all files ("*.*")
// lists every file, as on Windows, one whose name holds no dot too; the save dialog
// makes the final name of what was typed, and asks about it, as guardarArchivo says.
enum class ClaseDialogoArchivo { Abrir, Guardar, Carpeta };
std::unique_ptr<QFileDialog> crearDialogoArchivos(QWidget* padre, const QString& titulo, const QString& ruta,
                                                  const QString& filtro, ClaseDialogoArchivo clase);

ServicioDialogos& servicioDialogos();
void establecerServicioDialogos(ServicioDialogos* servicio);  // nullptr: the interactive one

}  // namespace vk
