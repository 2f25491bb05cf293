#pragma once
// How the main window shows its modal windows and opens web pages. The program
// runs each window with exec() and each page in the user's browser; window tests
// install their own presenter to see which window opened, with which caption and
// in which state, without a nested event loop.
#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

namespace vk {

using Presentador = std::function<void(QDialog&)>;
// An empty function restores exec().
void establecerPresentador(Presentador p);
void presentarModal(QDialog& ventana);

using AbridorWeb = std::function<bool(const QUrl&)>;
// An empty function restores the desktop's browser.
void establecerAbridorWeb(AbridorWeb a);
bool abrirWeb(const QUrl& direccion);

// The maker's web addresses are installation settings (group "Web" of the
// installation file); none is known in advance.
inline constexpr const char* kWebActualizacion = "Web/PaginaActualizacion";  // page of new versions
inline constexpr const char* kWebDificultades = "Web/PaginaDificultades";    // reporting difficulties
inline constexpr const char* kWebProducto = "Web/PaginaProducto";            // the product's page
QString direccionWeb(const char* clave);
// The address, or words saying that the installation has none.
QString textoDireccionWeb(const char* clave);

}  // namespace vk
