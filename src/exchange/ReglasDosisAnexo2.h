#pragma once
// Which annex column a recorded dose fills: the fixed table of 75 rules over the
// vaccine code, the application type and number and, for the meningococcal vaccine
// only, the biological applied.
#include <QString>

namespace vk::ModAnexo2 {

struct ReglaDosisAnexo {
    const char* vacuna;     // strCodVacuna, compared exactly
    char tipo;              // strCodtipoapli: 'A', 'D' or 'R'
    int numero;             // intValorapli
    const char* biologico;  // strCodBiol, or nullptr when the rule does not test it
    const char* columna;    // annex dose column (UTF-8)
};

inline constexpr int kNumReglasDosisAnexo = 75;
extern const ReglaDosisAnexo kReglasDosisAnexo[kNumReglasDosisAnexo];

// One history row as read: a missing value (Null) matches no rule.
struct DosisHistoria {
    QString vacuna, tipo, fecha, biologico;
    int numero = 0;
    bool vacunaNula = false, tipoNulo = false, numeroNulo = false, biologicoNulo = false;
};

// The rule the dose matches (exact, case-sensitive, no trimming), or nullptr.
const ReglaDosisAnexo* ReglaDeDosis(const DosisHistoria& d);

}  // namespace vk::ModAnexo2
