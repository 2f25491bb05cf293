#pragma once
// One institution's annex file fed to the annex import, whatever its bytes, with
// what an import promises checked afterwards. The first line may name the merge
// and the clearing ("Complementar", "Reemplazar" or "Rechazar", then " Total"
// or not; see opcionesAnexo2()); otherwise the first byte picks them and stays
// part of the file. Each input runs inside a transaction that is rolled back, so
// every input meets the same staged rows. A broken promise aborts the process,
// which a fuzzer reports as a crash.
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace vk::fuzz {

// The option lines an input can start with.
QStringList opcionesAnexo2();

// Runs one input; always 0 (the value a libFuzzer entry point returns).
int ProbarEntradaAnexo2(const uint8_t* datos, size_t tamano);

}  // namespace vk::fuzz
