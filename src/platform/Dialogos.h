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
    // A save dialog whose chosen filter names one extension ("Archivos de texto(*.txt)")
    // adds it to a typed name that has none, before asking whether to replace a file
    // of that name; a name typed with another known extension ("datos.csv") keeps it.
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
// accept button), in its detail view with the names whole; the save dialog completes
// the typed name with the chosen filter's extension as guardarArchivo says.
enum class ClaseDialogoArchivo { Abrir, Guardar, Carpeta };
std::unique_ptr<QFileDialog> crearDialogoArchivos(QWidget* padre, const QString& titulo, const QString& ruta,
                                                  const QString& filtro, ClaseDialogoArchivo clase);

ServicioDialogos& servicioDialogos();
void establecerServicioDialogos(ServicioDialogos* servicio);  // nullptr: the interactive one

}  // namespace vk
