#include "ErrorActual.h"

namespace vk {

ErrorActual& Err()
{
    static ErrorActual e;
    return e;
}

}  // namespace vk
