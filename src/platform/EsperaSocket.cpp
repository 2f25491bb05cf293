/*
 * Waits on one socket in the calling thread, with select on Windows and poll elsewhere, and sets a
 * TCP option on it; the two functions share no state.
 */
#include "EsperaSocket.h"

#include <QDeadlineTimer>
#include <limits>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#endif

namespace vk {

bool esperarSocket(qintptr socket, bool escritura, int ms)
{
    // A signal that interrupts the wait does not shorten or lengthen it.
    const QDeadlineTimer plazo(qMax(0, ms));
    for (;;) {
        // Worked out again on each pass: a wait of 1000 ms interrupted after 300 goes on for about
        // 700.
        const int resta = int(qMin<qint64>(plazo.remainingTime(), std::numeric_limits<int>::max()));
#ifdef Q_OS_WIN
        // select overwrites the sets it is given, so they are built afresh on every pass.
        fd_set conjunto;
        FD_ZERO(&conjunto);
        FD_SET(SOCKET(socket), &conjunto);
        fd_set fallas;
        FD_ZERO(&fallas);
        FD_SET(SOCKET(socket), &fallas);
        // Seconds and microseconds: 2500 ms gives 2 and 500000.
        timeval t{resta / 1000, (resta % 1000) * 1000};
        // A failed connect is told through the exception set on this system.
        const int n = select(0, escritura ? nullptr : &conjunto, escritura ? &conjunto : nullptr, &fallas, &t);
        if (n != SOCKET_ERROR)
            return n > 0;
        if (WSAGetLastError() != WSAEINTR)
            return true;
#else
        pollfd p{int(socket), short(escritura ? POLLOUT : POLLIN), 0};
        const int n = ::poll(&p, 1, resta);
        if (n >= 0)
            return n > 0;
        if (errno != EINTR)
            return true;
#endif
        if (plazo.hasExpired())
            return false;
    }
}

bool fijarCotaSinAcuse(qintptr socket, int ms)
{
#ifdef TCP_USER_TIMEOUT
    // A negative `ms` becomes 0, which for this option means the system's own bound.
    const unsigned int v = unsigned(qMax(0, ms));
    return ::setsockopt(int(socket), IPPROTO_TCP, TCP_USER_TIMEOUT, &v, sizeof v) == 0;
#else
    Q_UNUSED(socket);
    Q_UNUSED(ms);
    return false;
#endif
}

}  // namespace vk
