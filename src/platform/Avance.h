#pragma once
// How a long job tells its progress, without knowing who shows it: the window
// hands the job a sink (avanceEnBarra drives a progress bar), a test or a batch
// run hands another one or none.
#include <QString>
#include <functional>

namespace vk {

// `hecho` of `total` steps and the text that goes with them (empty: the one shown
// stays). A total of 0: no count, because it is not known yet or because the stage
// has none to give (one statement over the whole registry); a bar then moves
// without a value until a count comes again. An empty function: nobody watches.
using Avance = std::function<void(qint64 hecho, qint64 total, const QString& texto)>;

inline void informarAvance(const Avance& avance, qint64 hecho, qint64 total, const QString& texto = QString())
{
    if (avance)
        avance(hecho, total, texto);
}

// The stage that begins now has no count to report: the watcher shows that the
// job works (a busy bar) rather than the last count, full or empty, standing still.
inline void informarSinCuenta(const Avance& avance, const QString& texto = QString())
{
    informarAvance(avance, 0, 0, texto);
}

}  // namespace vk
