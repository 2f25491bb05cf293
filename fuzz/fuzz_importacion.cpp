// libFuzzer's entry: every input is one exchange file for the import run.
#include "EntradaImportacion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    return vk::fuzz::ProbarEntradaImportacion(datos, tamano);
}
