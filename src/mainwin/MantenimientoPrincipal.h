#pragma once
// The maintenance jobs of the main menu (Utilidades): each asks its questions,
// chooses its backup file, runs the engine's steps under the wait cursor and shows
// what they hand back, in that order, with no transaction open.
#include "DepuracionUsuariosSinHistorias.h"

#include <QStringList>
#include <optional>

class QWidget;

namespace vk {

// The purge of temporary data. Returns the steps that failed (empty when it ran
// through); nothing when it did not start (someone on line, or not confirmed).
std::optional<QStringList> DepurarTemporales();

// The purge of persons without histories; nothing when it stopped before deleting
// (no persons, a No, the backup cancelled or failed, a database failure). The save
// dialog is parented to `padre`.
std::optional<ResultadoDepuracionUsuarios> DepurarUsuariosSinHistorias(QWidget* padre = nullptr);

// The recovery of service-record procedures; true when it ran through.
bool RecuperarRips();

}  // namespace vk
