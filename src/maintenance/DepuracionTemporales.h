#pragma once
// The purge of temporary data (Utilidades > Depurar información > Temporales):
// drops this run's work tables, lets the clean-up procedures remove inconsistent
// registry and summary rows, empties the shared staging, report and work tables,
// optionally removes the all-zero movement summaries, removes movement summaries
// of an impossible period, merges duplicated dose summaries (desktop engine),
// empties the ministry summary table and, on the desktop engine, offers compaction.
//
// It empties tables that every user shares, so it runs only when nobody else is
// on line in any institution. Each step that fails is passed over and named at the
// end, in place of the success message.
#include "DepuradorResumen.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vk {

// The tables emptied whole, in the order they are emptied.
const QStringList& tablasVaciadasDepuracion();

// Runs the purge with its questions and messages. Returns the steps that failed
// (empty when it ran through); nothing when it did not start (refused or not confirmed).
std::optional<QStringList> DepurarTemporales();

}  // namespace vk
