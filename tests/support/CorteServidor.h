#pragma once
// The server's side of a lost connection, on the test server: a maintenance
// connection that ends a connection's backend, as a stopped server does, and
// refuses new connections to the test's database until they are let in again, at
// the latest when the fixture goes. It works on the server's own "postgres"
// database: a database takes no order to refuse connections from one of its own.
#include "BaseDatosPrueba.h"
#include "Conexion.h"

#include <QString>

namespace vk::prueba {

class CorteServidor {
public:
    explicit CorteServidor(const BaseDatosPrueba& bd) : base_(bd.parametros().baseDatos)
    {
        ParametrosConexion p = bd.parametros();
        p.baseDatos = QStringLiteral("postgres");
        abierta_ = otra_.abrir(p);
    }
    ~CorteServidor()
    {
        if (abierta_)
            admitir(true);
    }
    CorteServidor(const CorteServidor&) = delete;
    CorteServidor& operator=(const CorteServidor&) = delete;

    // False (Err() says why) when the maintenance connection could not be opened.
    bool abierta() const { return abierta_; }
    // Lets new connections to the test's database in, or refuses them.
    bool admitir(bool si)
    {
        return otra_.ejecutar(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS %2")
                                  .arg(base_, si ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // Ends the backend `pid`, and waits until it is gone.
    bool cortar(qint64 pid)
    {
        return otra_.escalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {pid}).toBool();
    }
    // Ends the backend of `c`.
    bool cortar(Conexion& c) { return cortar(c.escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong()); }

private:
    QString base_;
    Conexion otra_;
    bool abierta_ = false;
};

}  // namespace vk::prueba
