#pragma once
// A server on loopback that takes connections and never says a word, for the waits
// of a connection to a server that does not answer. The system completes the
// handshake even while no event loop accepts.
#include "Conexion.h"

#include <memory>

namespace vk::prueba {

// A loopback port no one listens on now (0, with the reason in `error`, when none
// could be had), for a server a test starts of its own.
quint16 puertoLibre(QString& error);

class ServidorMudo {
public:
    ServidorMudo();
    ~ServidorMudo();
    quint16 puerto() const;
    // A server profile for it, with that time-out.
    ParametrosConexion parametros(int segundos) const;
    // Whether the program has let go of the connection it made to it (it reads as
    // closed here within 2 s).
    bool soltada();

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

}  // namespace vk::prueba
