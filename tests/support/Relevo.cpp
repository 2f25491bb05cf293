/*
 * Runs a TCP listener in the event loop of a worker thread and pairs each client it accepts with a
 * socket to the real server, copying bytes between the two. The sockets are created, used and
 * destroyed on that thread; once it runs, the test's thread steers it through atomics and a tag
 * guarded by a mutex. When an answer holds the tag, that answer is withheld and its pair of
 * sockets is closed.
 */
#include "Relevo.h"

#include <QMutex>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace vk::prueba {

struct Relevo::Datos final : QThread {
    QString host;
    quint16 destino = 0;
    std::atomic<quint16> puerto{0};
    QSemaphore escuchando;
    mutable QMutex m;
    QByteArray etiqueta;  // empty: nothing to cut
    std::atomic<bool> cortado{false};
    std::atomic<int> retraso{0};  // ms before a new connection is forwarded
    std::atomic<int> conexiones{0};

    // A command's completion: its tag ends with a NUL.
    bool corta(const QByteArray& respuesta)
    {
        QMutexLocker l(&m);
        // The closing NUL makes the end of the tag match exactly: "INSERT 0 1" is found when a NUL
        // follows it, but not inside "INSERT 0 10".
        if (etiqueta.isEmpty() || !respuesta.contains(etiqueta + '\0'))
            return false;
        // One cut per request: with the tag gone, later connections pass untouched until
        // cortarTras sets another.
        etiqueta.clear();
        cortado = true;
        return true;
    }

    void unir(QTcpSocket* cliente)
    {
        // A client that left while it was held is let go.
        if (cliente->state() != QAbstractSocket::ConnectedState) {
            cliente->deleteLater();
            return;
        }
        // A child of the client's socket, so deleting the client deletes both.
        auto* servidor = new QTcpSocket(cliente);
        servidor->connectToHost(host, destino);
        if (!servidor->waitForConnected(5000)) {
            qWarning("El relevo no pudo conectarse con %s:%u", qPrintable(host), unsigned(destino));
            cliente->abort();
            return;
        }
        const auto leerCliente = [cliente, servidor] {
            if (servidor->state() == QAbstractSocket::ConnectedState)
                servidor->write(cliente->readAll());
        };
        QObject::connect(cliente, &QTcpSocket::readyRead, servidor, leerCliente);
        QObject::connect(servidor, &QTcpSocket::readyRead, cliente, [this, cliente, servidor] {
            const QByteArray d = servidor->readAll();
            if (corta(d)) {
                servidor->abort();
                cliente->abort();
                return;
            }
            if (cliente->state() == QAbstractSocket::ConnectedState)
                cliente->write(d);
        });
        QObject::connect(cliente, &QTcpSocket::disconnected, servidor, [servidor] { servidor->abort(); });
        QObject::connect(servidor, &QTcpSocket::disconnected, cliente, [cliente] { cliente->abort(); });
        leerCliente();  // what came while connecting
    }

    void run() override
    {
        QTcpServer escucha;
        if (!escucha.listen(QHostAddress::LocalHost, 0))
            qWarning("El relevo no pudo escuchar: %s", qPrintable(escucha.errorString()));
        puerto = escucha.serverPort();
        QObject::connect(&escucha, &QTcpServer::newConnection, &escucha, [this, &escucha] {
            while (QTcpSocket* c = escucha.nextPendingConnection()) {
                ++conexiones;
                const int ms = retraso;
                if (ms > 0)
                    QTimer::singleShot(ms, c, [this, c] { unir(c); });
                else
                    unir(c);
            }
        });
        // Released even when listen failed and the port is 0, or the constructor would wait for
        // ever.
        escuchando.release();
        exec();
    }
};

Relevo::Relevo(const QString& host, quint16 puerto) : d_(std::make_unique<Datos>())
{
    d_->host = host;
    d_->destino = puerto;
    d_->start();
    d_->escuchando.acquire();
}

Relevo::~Relevo()
{
    // The loop must end before Datos is destroyed, since Qt aborts the program when a running
    // QThread is deleted. Leaving run() also destroys the listener and the sockets it owns.
    d_->quit();
    d_->wait();
}

quint16 Relevo::puerto() const
{
    return d_->puerto;
}

void Relevo::cortarTras(const QByteArray& etiqueta)
{
    QMutexLocker l(&d_->m);
    d_->etiqueta = etiqueta;
}

bool Relevo::cortado() const
{
    return d_->cortado;
}

void Relevo::retrasarNuevas(int ms)
{
    d_->retraso = ms;
}

int Relevo::conexiones() const
{
    return d_->conexiones;
}

// The caller keeps the relay for as long as it uses `conexion`: destroying it closes the sockets
// that carry the session.
std::unique_ptr<Relevo> abrirPorRelevo(const ParametrosConexion& p, Conexion& conexion)
{
    auto relevo = std::make_unique<Relevo>(p.servidor, quint16(p.puerto));
    ParametrosConexion porRelevo = p;
    porRelevo.puerto = relevo->puerto();
    if (!conexion.abrir(porRelevo))
        return nullptr;
    return relevo;
}

}  // namespace vk::prueba
