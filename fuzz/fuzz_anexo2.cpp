// libFuzzer's entry: every input is one institution's annex file for the annex import.
#include "EntradaAnexo2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    return vk::fuzz::ProbarEntradaAnexo2(datos, tamano);
}
