#include "ErrorActual.h"

namespace vk {

ErrorActual& Err()
{
    // One per thread: a long job's worker has its own, which the window reads once
    // the job has ended.
    thread_local ErrorActual e;
    return e;
}

}  // namespace vk
