// A program that logs an account in and keeps working until it is ended: the
// holder of an on-line claim for the tests that end it the hard way.
// Usage: ayudante_reclamo CUENTA A ARCHIVO
//        ayudante_reclamo CUENTA S SERVIDOR PUERTO BASE USUARIO   (password in VK_AYUDANTE_CLAVE)
// Prints "HECHO", "YA" or "FALLO"; after "HECHO" it waits until it is ended.
#include "Conexion.h"
#include "EnLinea.h"
#include "ErrorActual.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

using namespace vk;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    ParametrosConexion p;
    p.motor = a.at(2).toLatin1().at(0);
    if (p.motor == kMotorServidor) {
        if (a.size() < 7)
            return 2;
        p.servidor = a.at(3);
        p.puerto = a.at(4).toInt();
        p.baseDatos = a.at(5);
        p.usuario = a.at(6);
        p.clave = qEnvironmentVariable("VK_AYUDANTE_CLAVE");
    } else {
        p.archivo = a.at(3);
    }
    Conexion c;
    if (!c.abrir(p)) {
        std::printf("FALLO %s\n", qPrintable(Err().descripcion));
        std::fflush(stdout);
        return 1;
    }
    switch (UsuariosEnLinea(a.at(1), true, c, false)) {
    case ResultadoEnLinea::Hecho: std::printf("HECHO\n"); break;
    case ResultadoEnLinea::YaEnLinea: std::printf("YA\n"); std::fflush(stdout); return 1;
    case ResultadoEnLinea::Fallo: std::printf("FALLO %s\n", qPrintable(Err().descripcion)); std::fflush(stdout); return 1;
    }
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
