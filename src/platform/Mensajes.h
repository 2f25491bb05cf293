#pragma once
// Message boxes. Windows never call QMessageBox directly: they go through the
// current service, which tests replace with a scripted one.
#include <QString>

namespace vk {

enum class Icono { Ninguno, Critico, Informacion, Exclamacion, Pregunta };
enum class Botones { Aceptar, SiNo, AceptarCancelar, SiNoCancelar };
enum class Respuesta { Aceptar, Cancelar, Si, No };

class ServicioMensajes {
public:
    virtual ~ServicioMensajes() = default;
    virtual Respuesta mostrar(const QString& texto, Icono icono, Botones botones,
                              const QString& titulo) = 0;
};

// The service in use; a QMessageBox-based one unless replaced, whose box belongs to
// the active window or, right after a dialog or box was closed and before the
// window manager has activated the next window, to the window active last.
ServicioMensajes& servicioMensajes();
// Replaces the service (nullptr restores the interactive one). Not owned.
void establecerServicioMensajes(ServicioMensajes* servicio);

// Default title of a message box: the program's title, as the original toolkit used.
QString tituloPrograma();

Respuesta MsgBox(const QString& texto, Icono icono = Icono::Ninguno,
                 Botones botones = Botones::Aceptar, const QString& titulo = QString());

}  // namespace vk
