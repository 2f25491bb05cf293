/*
 * Finds the annex column for a recorded dose by scanning a constant table from top to bottom. The
 * scan hands back a pointer into that table, so the caller frees nothing and can read the column
 * name from it at any later time. A dose that fits no row yields nullptr, which is an ordinary
 * result and not an error. The array's size is fixed by the constant in the header, so a row added
 * or removed here needs that number changed as well.
 */
#include "ReglasDosisAnexo2.h"

namespace vk::ModAnexo2 {

namespace {
// Both meningococcal products are recorded under BA0360 with type D and numbers 1 and 2, so the
// biological code is what tells their columns apart.
constexpr const char* kMeningoC = "J07AV040701";
constexpr const char* kMeningoACYW = "J07AV038701";
}  // namespace

// In the order of the annex columns. The adult influenza columns ANTIGR_ADU_1D,
// ANTIGR_ADU_1R and ANTIGR_ADU_2R have no rule: nothing recorded tells an adult's
// dose from a child's, so the child columns take them.
const ReglaDosisAnexo kReglasDosisAnexo[kNumReglasDosisAnexo] = {
    {"BA1374", 'D', 1, nullptr, "BCG_1D"},
    {"VI0703", 'A', 1, nullptr, "HB_1A"},
    {"VI0459", 'D', 1, nullptr, "POLIO_1D"},
    {"VI0459", 'D', 2, nullptr, "POLIO_2D"},
    {"VI0459", 'D', 3, nullptr, "POLIO_3D"},
    {"VI0459", 'R', 1, nullptr, "POLIO_1R"},
    {"VI0459", 'R', 2, nullptr, "POLIO_2R"},
    {"VIP459", 'D', 1, nullptr, "POLIOINY_1D"},
    {"VIP459", 'D', 2, nullptr, "POLIOINY_2D"},
    {"VIP459", 'D', 3, nullptr, "POLIOINY_3D"},
    {"VIP459", 'R', 1, nullptr, "POLIOINY_1R"},
    {"VIP459", 'R', 2, nullptr, "POLIOINY_2R"},
    {"BA0415", 'D', 1, nullptr, "HiB_1D"},
    {"BA0415", 'D', 2, nullptr, "HiB_2D"},
    {"BA0415", 'D', 3, nullptr, "HiB_3D"},
    {"DPT001", 'D', 1, nullptr, "DPT_1D"},
    {"DPT001", 'D', 2, nullptr, "DPT_2D"},
    {"DPT001", 'D', 3, nullptr, "DPT_3D"},
    {"DPT001", 'R', 1, nullptr, "DPT_1R"},
    {"DPT001", 'R', 2, nullptr, "DPT_2R"},
    {"VI0703", 'D', 1, nullptr, "HB_1D"},
    {"VI0703", 'D', 2, nullptr, "HB_2D"},
    {"VI0703", 'D', 3, nullptr, "HB_3D"},
    {"VI0703", 'D', 4, nullptr, "HB_4D"},
    {"VI0086", 'D', 1, nullptr, "RV_1D"},
    {"VI0086", 'D', 2, nullptr, "RV_2D"},
    {"BA0412", 'D', 1, nullptr, "NEUMO_1D"},
    {"BA0412", 'D', 2, nullptr, "NEUMO_2D"},
    {"BA0412", 'D', 3, nullptr, "NEUMO_3D"},
    {"BA0412", 'R', 1, nullptr, "NEUMO_1R"},
    {"SRP001", 'D', 1, nullptr, "SRP_1D"},
    {"SRP001", 'R', 1, nullptr, "SRP_1R"},
    {"VI0609", 'D', 1, nullptr, "FA_1D"},
    {"VI0609", 'R', 1, nullptr, "FA_1R"},
    {"VI0609", 'R', 2, nullptr, "FA_2R"},
    {"VI0415", 'D', 1, nullptr, "ANTIGR_NIÑO_1D"},
    {"VI0415", 'D', 2, nullptr, "ANTIGR_NIÑO_2D"},
    {"VI0415", 'R', 1, nullptr, "ANTIGR_NIÑO_1R"},
    {"VI0415", 'R', 2, nullptr, "ANTIGR_NIÑO_2R"},
    {"SR0001", 'D', 1, nullptr, "SR_1D"},
    {"TD0001", 'D', 1, nullptr, "TDNIÑO_1D"},
    {"TD0001", 'D', 2, nullptr, "TDNIÑO_2D"},
    {"TD0001", 'D', 3, nullptr, "TDNIÑO_3D"},
    {"TD0001", 'R', 1, nullptr, "TDNIÑO_1R"},
    {"TD0001", 'R', 2, nullptr, "TDNIÑO_2R"},
    {"TD0002", 'D', 1, nullptr, "TdADULTO_1D"},
    {"TD0002", 'D', 2, nullptr, "TdADULTO_2D"},
    {"TD0002", 'D', 3, nullptr, "TdADULTO_3D"},
    {"TD0002", 'D', 4, nullptr, "TdADULTO_4D"},
    {"TD0002", 'D', 5, nullptr, "TdADULTO_5D"},
    {"TD0002", 'R', 1, nullptr, "TdADULTO_1R"},
    {"TD0002", 'R', 2, nullptr, "TdADULTO_2R"},
    {"TD0002", 'R', 3, nullptr, "TdADULTO_3R"},
    {"SR0001", 'D', 2, nullptr, "SR_2D"},
    {"VI0415", 'R', 3, nullptr, "ANTIGR_ADU_3R"},
    {"VI0415", 'R', 4, nullptr, "ANTIGR_ADU_4R"},
    {"NC0023", 'D', 1, nullptr, "NEUMO_ADU_1D"},
    {"NC0023", 'R', 1, nullptr, "NEUMO_ADU_1R"},
    {"NC0023", 'R', 2, nullptr, "NEUMO_ADU_2R"},
    {"NC0023", 'R', 3, nullptr, "NEUMO_ADU_3R"},
    {"NC0023", 'R', 4, nullptr, "NEUMO_ADU_4R"},
    {"VI0794", 'D', 1, nullptr, "VPH_1D"},
    {"VI0794", 'D', 2, nullptr, "VPH_2D"},
    {"VI0794", 'D', 3, nullptr, "VPH_3D"},
    {"VI0701", 'D', 1, nullptr, "HA_1D"},
    {"VI0701", 'D', 2, nullptr, "HA_2D"},
    {"VI0520", 'D', 1, nullptr, "VARICELA_1D"},
    {"VI0520", 'D', 2, nullptr, "VARICELA_2D"},
    {"VI0520", 'R', 1, nullptr, "VARICELA_1R"},
    {"BA0360", 'D', 1, kMeningoC, "MENINGO_C_1D"},
    {"BA0360", 'D', 2, kMeningoC, "MENINGO_C_2D"},
    {"BA0360", 'D', 1, kMeningoACYW, "MENINGO_ACYW_1D"},
    {"BA0360", 'D', 2, kMeningoACYW, "MENINGO_ACYW_2D"},
    {"BA0020", 'D', 1, nullptr, "FT_1D"},
    {"BA0020", 'D', 2, nullptr, "FT_2D"},
};

// Vaccine VI0459, type R, number 2 gives the POLIO_2R rule; the same vaccine with R and 3 has no
// row and gives nullptr.
const ReglaDosisAnexo* ReglaDeDosis(const DosisHistoria& d)
{
    // The length test makes the later read of tipo[0] valid and turns away an empty type or a
    // longer one such as "D1". A null biological is let through here because rules outside BA0360
    // do not look at it.
    if (d.vacunaNula || d.tipoNulo || d.numeroNulo || d.tipo.size() != 1)
        return nullptr;
    for (const ReglaDosisAnexo& r : kReglasDosisAnexo) {
        if (d.vacuna != QLatin1String(r.vacuna) || d.tipo[0] != QLatin1Char(r.tipo) || d.numero != r.numero)
            continue;
        // A BA0360 dose whose biological is null or is neither of the two codes fails here on its
        // rules and ends at nullptr.
        if (r.biologico && (d.biologicoNulo || d.biologico != QLatin1String(r.biologico)))
            continue;
        // No two rows share vaccine, type, number and biological, so the first match is also the
        // sole one and the table's order does not change the result.
        return &r;
    }
    return nullptr;
}

}  // namespace vk::ModAnexo2
