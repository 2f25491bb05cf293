// The wait of an attempt to connect to the server: the one installed by the
// program's windows, or the plain wait on the socket.
#include "Conexion.h"
#include "ConexionMotor.h"

#include "EsperaSocket.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#endif

namespace vk {

namespace {

class EsperaSimple final : public EsperaConexion {
public:
    EstadoEspera esperar(qintptr socket, bool escritura, int ms) override
    {
        if (socket < 0) {
            QThread::msleep(ulong(qBound(0, ms, 20)));
            return EstadoEspera::Lista;
        }
        return esperarSocket(socket, escritura, ms) ? EstadoEspera::Lista : EstadoEspera::Agotada;
    }
};

class EsperaSentenciaSimple final : public EsperaSentencia {
public:
    void esperar(const std::function<bool(int)>& paso, std::atomic<bool>&, QDeadlineTimer) override
    {
        while (!paso(-1)) {
        }
    }
};

#ifdef Q_OS_WIN
struct Winsock {
    Winsock()
    {
        WSADATA datos;
        WSAStartup(MAKEWORD(2, 2), &datos);
    }
};
#endif

// getaddrinfo's answer as numeric addresses, in its order; `numerica` asks it to
// read an address only, looking nothing up.
QStringList direccionesDe(const QString& host, bool numerica)
{
#ifdef Q_OS_WIN
    static const Winsock winsock;
#endif
    addrinfo pista{};
    pista.ai_family = AF_UNSPEC;
    pista.ai_socktype = SOCK_STREAM;
    if (numerica)
        pista.ai_flags = AI_NUMERICHOST;
    addrinfo* lista = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), nullptr, &pista, &lista) != 0)
        return {};
    QStringList r;
    for (const addrinfo* a = lista; a; a = a->ai_next) {
        char texto[INET6_ADDRSTRLEN] = {};
        const void* dir = nullptr;
        if (a->ai_family == AF_INET)
            dir = &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr;
        else if (a->ai_family == AF_INET6)
            dir = &reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr;
        if (dir && inet_ntop(a->ai_family, dir, texto, sizeof texto))
            r.append(QString::fromLatin1(texto));
    }
    freeaddrinfo(lista);
    r.removeDuplicates();
    return r;
}

// Read by whichever thread connects (a long job's worker reopening its connection too).
QMutex candado;
FabricaEsperaConexion& fabricaInstalada()
{
    static FabricaEsperaConexion f;
    return f;
}
FabricaEsperaSentencia& fabricaSentenciaInstalada()
{
    static FabricaEsperaSentencia f;
    return f;
}
ResolutorNombres& resolutorInstalado()
{
    static ResolutorNombres r;
    return r;
}

}  // namespace

QString nombreServidor(const ParametrosConexion& p)
{
    // An IPv6 address is written in brackets, so that its port reads apart.
    const QString host = p.servidor.contains(u':') ? u'[' + p.servidor + u']' : p.servidor;
    return host + u':' + QString::number(p.puerto);
}

namespace {

template <class Fabrica>
void instalar(Fabrica& instalada, Fabrica fabrica)
{
    const QMutexLocker bloqueo(&candado);
    instalada = std::move(fabrica);
}

// The installed wait, made outside the lock (a factory may look at windows), or the plain one.
template <class Simple, class Fabrica>
auto crearDe(const Fabrica& instalada, const ParametrosConexion& p)
{
    Fabrica f;
    {
        const QMutexLocker bloqueo(&candado);
        f = instalada;
    }
    auto e = f ? f(p) : nullptr;
    return e ? std::move(e) : decltype(e)(std::make_unique<Simple>());
}

}  // namespace

void establecerEsperaConexion(FabricaEsperaConexion fabrica)
{
    instalar(fabricaInstalada(), std::move(fabrica));
}

std::unique_ptr<EsperaConexion> crearEsperaConexion(const ParametrosConexion& p)
{
    return crearDe<EsperaSimple>(fabricaInstalada(), p);
}

void establecerEsperaSentencia(FabricaEsperaSentencia fabrica)
{
    instalar(fabricaSentenciaInstalada(), std::move(fabrica));
}

std::unique_ptr<EsperaSentencia> crearEsperaSentencia(const ParametrosConexion& p)
{
    return crearDe<EsperaSentenciaSimple>(fabricaSentenciaInstalada(), p);
}

void establecerResolutorNombres(ResolutorNombres resolutor)
{
    instalar(resolutorInstalado(), std::move(resolutor));
}

namespace detalle {

ResolutorNombres resolutorVigente()
{
    {
        const QMutexLocker bloqueo(&candado);
        if (resolutorInstalado())
            return resolutorInstalado();
    }
    return [](const QString& host) { return direccionesDe(host, false); };
}

bool esDireccionNumerica(const QString& host)
{
    return !direccionesDe(host, true).isEmpty();
}

}  // namespace detalle

}  // namespace vk
