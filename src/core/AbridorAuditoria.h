#pragma once
// The summary audit window is opened from windows that live apart from it (the
// flat-file import window's "Ver &Auditoría Resúmenes"): the part of the program
// that builds the window installs its opener here, and those windows call it.
#include <functional>

class QWidget;

namespace vk {

using AbridorVentana = std::function<void(QWidget* padre)>;

void establecerAbridorAuditoriaResumenes(AbridorVentana abridor);
// Opens the audit window modally over `padre`; false when no opener is installed.
bool abrirAuditoriaResumenes(QWidget* padre);

}  // namespace vk
