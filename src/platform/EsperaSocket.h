#pragma once
// A plain wait for a network socket, for the code that talks to a server through a
// client library of its own and has no event loop to wait in (a long job's worker,
// a program without windows).
#include <QtGlobal>

namespace vk {

// Waits until `socket` can be read (or, with `escritura`, written) or shows an error,
// for at most `ms` milliseconds. True when the socket is ready (or failed: the
// library then finds out why), false when the time was up first.
bool esperarSocket(qintptr socket, bool escritura, int ms);

}  // namespace vk
