#include "DepuradorResumen.h"

namespace vk {

namespace {

DepuradorResumenDosis& depurador()
{
    static DepuradorResumenDosis d;
    return d;
}

}  // namespace

void establecerDepuradorResumenDosis(DepuradorResumenDosis d)
{
    depurador() = std::move(d);
}

const DepuradorResumenDosis& depuradorResumenDosis()
{
    return depurador();
}

}  // namespace vk
