#pragma once
// How a long job tells its progress, without knowing who shows it: the window
// hands the job a sink (avanceEnBarra drives a progress bar), a test or a batch
// run hands another one or none.
#include <QString>
#include <functional>

namespace vk {

// `hecho` of `total` steps (a total of 0: not known yet) and the text that goes
// with them (empty: the one shown stays). An empty function: nobody watches.
using Avance = std::function<void(qint64 hecho, qint64 total, const QString& texto)>;

inline void informarAvance(const Avance& avance, qint64 hecho, qint64 total, const QString& texto = QString())
{
    if (avance)
        avance(hecho, total, texto);
}

}  // namespace vk
