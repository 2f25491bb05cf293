// The shared connection left open until the program ends, with a transaction begun
// and statements kept prepared, closes without harm when the globals are destroyed
// after the application object (the path where the program used to crash at exit).
// The test is this process's exit status.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

using namespace vk;
using namespace vk::prueba;

namespace {

// A second global connection, destroyed after main() like gConexion.
Conexion gOtra;
BaseDatosPrueba* gBase = nullptr;

bool dejarAbierta(Conexion& c)
{
    if (!c.ejecutar(QStringLiteral("CREATE TABLE tblSalida (strCodigo VARCHAR(5))")))
        return false;
    if (!c.ejecutar(QStringLiteral("INSERT INTO tblSalida (strCodigo) VALUES (?)"), {QStringLiteral("A")}))
        return false;
    if (!c.consultar(QStringLiteral("SELECT * FROM tblSalida WHERE strCodigo = ?"), {QStringLiteral("A")}).size())
        return false;
    // Left open: the transaction is never confirmed nor undone by the program.
    return c.iniciarTransaccion() &&
           c.ejecutar(QStringLiteral("INSERT INTO tblSalida (strCodigo) VALUES (?)"), {QStringLiteral("B")});
}

}  // namespace

int main(int argc, char** argv)
{
    bool porExit = false;
    {
        QCoreApplication app(argc, argv);
        porExit = app.arguments().contains(QStringLiteral("--exit"));
        // Kept alive to the end: its temporary folder holds the desktop file.
        gBase = new BaseDatosPrueba;
        if (!gBase->abrir(kMotorEscritorio, gConexion, false) || !dejarAbierta(gConexion)) {
            std::fprintf(stderr, "FAIL: %s\n", qPrintable(Err().descripcion));
            return 1;
        }
        if (hayServidorPrueba()) {
            static BaseDatosPrueba servidor;
            if (!servidor.abrir(kMotorServidor, gOtra, false) || !dejarAbierta(gOtra)) {
                std::fprintf(stderr, "FAIL: %s\n", qPrintable(Err().descripcion));
                return 1;
            }
        }
        std::printf("PASS: connections left open; the application object ends first\n");
        std::fflush(stdout);
    }
    if (porExit)
        std::exit(0);
    return 0;
}
