#pragma once
// One exchange file fed to the import run, whatever its bytes, with what a run
// promises checked afterwards. The first line may name the target table (one of
// objetivos()); otherwise the first byte picks it. Each input runs inside a
// transaction that is rolled back, so every input meets the same small database.
// A broken promise aborts the process, which a fuzzer reports as a crash.
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace vk::fuzz {

// The tables an input can target.
QStringList objetivos();

// Runs one input; always 0 (the value a libFuzzer entry point returns).
int ProbarEntradaImportacion(const uint8_t* datos, size_t tamano);

}  // namespace vk::fuzz
