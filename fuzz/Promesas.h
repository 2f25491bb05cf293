#pragma once
// What every fuzzing entry point shares: no message box ever waits for a click, and
// a broken promise stops the run with the input that broke it.
#include "Mensajes.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace vk::fuzz {

// Every question is answered No; a box with one button is accepted.
class MensajesMudos : public ServicioMensajes {
public:
    Respuesta mostrar(const QString&, Icono, Botones botones, const QString&) override
    {
        return botones == Botones::Aceptar ? Respuesta::Aceptar : Respuesta::No;
    }
};

[[noreturn]] inline void romper(const char* que, const QString& detalle, const QByteArray& entrada)
{
    std::fprintf(stderr, "promesa rota: %s\n%s\nentrada: %s\n", que, qPrintable(detalle),
                 entrada.toPercentEncoding().constData());
    std::abort();
}

}  // namespace vk::fuzz
