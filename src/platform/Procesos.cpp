/*
 * Asks the operating system, through Win32 or through signals and /proc, whether a process id is
 * alive, and builds the text naming the machine; no state is kept between calls.
 */
#include "Procesos.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#endif

namespace vk {

QString identificadorEquipo()
{
    QString id = QSysInfo::machineHostName().trimmed();
    const QByteArray maquina = QSysInfo::machineUniqueId();
    if (!maquina.isEmpty())
        id += QStringLiteral(" (") + QString::fromLatin1(maquina.left(32)) + u')';
    return id;
}

qint64 procesoActual() { return QCoreApplication::applicationPid(); }

bool procesoEnEjecucion(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    // A process handle is signalled once its process ends, so a zero wait that times out means it
    // still runs.
    const bool vivo = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return vivo;
#else
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    // A zombie still answers the signal test; its state letter says it has ended.
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    if (estado.open(QIODevice::ReadOnly)) {
        const QByteArray linea = estado.readAll();
        // The command name may itself contain parentheses, so the last one counts: in "7 (a) b) Z"
        // it is at 7 and the letter at 9.
        const int fin = linea.lastIndexOf(')');
        if (fin >= 0 && fin + 2 < linea.size() && (linea.at(fin + 2) == 'Z' || linea.at(fin + 2) == 'X'))
            return false;
    }
    return true;
#endif
}

}  // namespace vk
