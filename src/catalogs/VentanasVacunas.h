#pragma once
// How the main window's menu opens the vaccine, schedule-definition and age-group
// windows: each item sets the menu option its rights are read from (and the
// schedule-definition window the table it removes from), then shows the window
// modally.
#include <QString>
#include <memory>

class QDialog;
class QWidget;

namespace vk {

// The window of a menu item ("mnuVacu", "mnuEsqTerEdad", "mnuGEG", "mnuGrupE"),
// ready to show, with the item's parameters set; nullptr for another name.
std::unique_ptr<QDialog> crearVentanaVacunas(const QString& control, QWidget* padre = nullptr);
// Creates that window and shows it modally; false for another name.
bool abrirVentanaVacunas(const QString& control, QWidget* padre = nullptr);

}  // namespace vk
