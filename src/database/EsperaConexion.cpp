// The wait of an attempt to connect to the server: the one installed by the
// program's windows, or the plain wait on the socket.
#include "Conexion.h"

#include "EsperaSocket.h"

#include <QMutex>
#include <QMutexLocker>

namespace vk {

namespace {

class EsperaSimple final : public EsperaConexion {
public:
    EstadoEspera esperar(qintptr socket, bool escritura, int ms) override
    {
        return esperarSocket(socket, escritura, ms) ? EstadoEspera::Lista : EstadoEspera::Agotada;
    }
};

// Read by whichever thread connects (a long job's worker reopening its connection too).
QMutex candado;
FabricaEsperaConexion& fabricaInstalada()
{
    static FabricaEsperaConexion f;
    return f;
}

}  // namespace

QString nombreServidor(const ParametrosConexion& p)
{
    // An IPv6 address is written in brackets, so that its port reads apart.
    const QString host = p.servidor.contains(u':') ? u'[' + p.servidor + u']' : p.servidor;
    return host + u':' + QString::number(p.puerto);
}

void establecerEsperaConexion(FabricaEsperaConexion fabrica)
{
    const QMutexLocker bloqueo(&candado);
    fabricaInstalada() = std::move(fabrica);
}

std::unique_ptr<EsperaConexion> crearEsperaConexion(const ParametrosConexion& p)
{
    FabricaEsperaConexion f;
    {
        const QMutexLocker bloqueo(&candado);
        f = fabricaInstalada();
    }
    std::unique_ptr<EsperaConexion> e = f ? f(p) : nullptr;
    return e ? std::move(e) : std::make_unique<EsperaSimple>();
}

}  // namespace vk
