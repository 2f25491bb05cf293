/*
 * Listens on a loopback port the system picks and leaves clients waiting in the queue, with no
 * event loop or reply of its own; a connection is taken from the queue only to see whether its
 * client has closed it.
 */
#include "ServidorMudo.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace vk::prueba {

quint16 puertoLibre(QString& error)
{
    QTcpServer libre;
    if (!libre.listen(QHostAddress::LocalHost, 0)) {
        error = QStringLiteral("No se pudo escuchar en 127.0.0.1: ") + libre.errorString();
        return 0;
    }
    // The listener closes on return, which frees the port for the caller.
    return libre.serverPort();
}

struct ServidorMudo::Datos {
    QTcpServer servidor;
};

ServidorMudo::ServidorMudo() : d_(std::make_unique<Datos>())
{
    if (!d_->servidor.listen(QHostAddress::LocalHost, 0))
        qWarning("No se pudo escuchar en 127.0.0.1: %s", qPrintable(d_->servidor.errorString()));
}

ServidorMudo::~ServidorMudo() = default;

quint16 ServidorMudo::puerto() const
{
    return d_->servidor.serverPort();
}

ParametrosConexion ServidorMudo::parametros(int segundos) const
{
    ParametrosConexion p;
    p.motor = kMotorServidor;
    p.servidor = QStringLiteral("127.0.0.1");
    p.puerto = puerto();
    p.baseDatos = QStringLiteral("vakelor");
    p.usuario = QStringLiteral("vakelor");
    p.tiempoEsperaSeg = segundos;
    return p;
}

bool ServidorMudo::soltada()
{
    if (!d_->servidor.hasPendingConnections() && !d_->servidor.waitForNewConnection(2000))
        return false;
    QTcpSocket* s = d_->servidor.nextPendingConnection();
    if (!s)
        return false;
    // The state is tested first because waitForDisconnected answers false for a socket already
    // closed. With the wait above, a call can last about 4 s.
    s->readAll();
    return s->state() == QAbstractSocket::UnconnectedState || s->waitForDisconnected(2000);
}

}  // namespace vk::prueba
