#pragma once
// The hook through which the data-maintenance part of the program provides the
// merge of duplicated monthly dose-summary rows. The purge of temporary data and
// the dose grid of the monthly-summary window both run it; while none is
// installed they pass that step over.
#include <QString>
#include <functional>

namespace vk {

// The de-duplication of the monthly dose summary for a year (month 0: every
// month; vaccine "": every vaccine). False on failure.
using DepuradorResumenDosis = std::function<bool(int ano, int mes, const QString& vacuna)>;
void establecerDepuradorResumenDosis(DepuradorResumenDosis d);
// The installed one (empty while none is).
const DepuradorResumenDosis& depuradorResumenDosis();

}  // namespace vk
