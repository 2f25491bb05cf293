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

// How long data written to a TCP `socket` may stay unacknowledged, or unsent because
// the peer's window stays closed, before the system ends the connection. False where
// the system offers no such bound (the connection then keeps the system's own).
bool fijarCotaSinAcuse(qintptr socket, int ms);

}  // namespace vk
