#pragma once
// A relay on loopback between the program and a server, on a thread of its own,
// that forwards both ways until it is told to cut: then the first answer of the
// server that completes a given command is dropped and both sides are closed. The
// server has done the command; the program never hears of it, as when the network
// goes away right after a COMMIT. It can also hold each new connection a while
// before it forwards it, as a slow link does to a connection being opened (a
// reconnect, or a cancel request, which is a connection of its own to the same
// address); the connections already forwarded go on at once.
#include "Conexion.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace vk::prueba {

class Relevo {
public:
    // Forwards each connection made to puerto() to host:puerto.
    Relevo(const QString& host, quint16 puerto);
    ~Relevo();
    quint16 puerto() const;
    // From now on: the first answer that holds the completion of `etiqueta` (the
    // command's tag as the server sends it: "COMMIT", "INSERT 0 1") cuts both sides.
    void cortarTras(const QByteArray& etiqueta);
    // Whether it has cut.
    bool cortado() const;
    // From now on each new connection is forwarded only `ms` after it came (0: at
    // once); what its client sends meanwhile waits, and goes on once it is forwarded.
    // A connection keeps the delay in force when it came.
    void retrasarNuevas(int ms);
    // How many connections the program has made through it (each try to connect, refused or not).
    int conexiones() const;

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

// Opens `conexion` again on the server database of `p` through a new relay: null,
// with Err() saying why, when it could not be opened.
std::unique_ptr<Relevo> abrirPorRelevo(const ParametrosConexion& p, Conexion& conexion = gConexion);

}  // namespace vk::prueba
