/*
 * Counts the vaccine doses of one department and month into the register tables and exports each
 * table as a text file. The kCuentas entries drive the counting: seleccionRegistro turns those of
 * one file number into a grouped SELECT, Totalizar_Dosis_Archivo wraps it in an INSERT, and
 * Construir runs the inserts and the exports in one transaction. hayDosis answers beforehand
 * whether there is anything to count, and Publicar takes the Plano items that Construir returns.
 * SQL text and bound values grow side by side, so a new mark needs its value appended at the same
 * place in the order.
 */
#include "RegistroDiario.h"

#include "AvisosModulo.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "ExportacionTablas.h"
#include "Globales.h"
#include "ModGeneral.h"

#include <QDir>

namespace vk::RegistroDiario {

using ExportacionesPeriodicas::Resultado;
using ExportacionesPeriodicas::Seleccion;

namespace {

// Passed to Mostrar_Error by both hayDosis and Construir, so a failure of either is reported under
// the same location.
const QString kUbicacion = QStringLiteral("frmRips_Exportar(Exportar_Resumen_REDUREVAZ)");

// What each count column counts: the doses of one vaccine in the file's sector,
// narrowed to an application type, an application number (only with a type) and
// age groups when they are given. A column without vaccine is always 0.
struct Cuenta {
    // Matched against TablaRegistro::archivo, so one entry serves the regime, ethnicity and
    // population group tables of that number.
    int archivo;
    // Goes into the INSERT unquoted as a column name, so it must exist in all three tables of its
    // file. It may recur in another file but not within one, where the INSERT would list it twice.
    const char* columna;
    // With nullptr the column becomes a literal 0 that binds no value, and the remaining criteria
    // are not read.
    const char* vacuna;
    // Use an empty string, not nullptr, for no type: the first character is read to decide whether
    // the condition is added.
    const char* tipo;
    // Compared only when it is above 0 and a type is given; 0 accepts any application number.
    int numero;
    // An initializer_list does not own its elements. Those of kCuentas live as long as the array
    // itself, but a Cuenta built from a temporary list and kept longer would point at dead
    // storage.
    std::initializer_list<const char*> edades;
};

// Only the fields decide what is counted; the digits in a column name are never read. SRP_2, for
// instance, counts type D number 1 at age code 0002, not a second dose. The same name can also
// differ by file: HB_0_2 is counted in files 1 and 4 but is a fixed 0 in file 2. The order of the
// entries sets the order of the INSERT list and of its SELECT together, not that of the exported
// text, which follows the schema.
const Cuenta kCuentas[] = {
    // File 1
    {1, "BCG_28D", "BA1374", "A", 1, {"0000"}},
    {1, "BCG_29D11M", "BA1374", "D", 1, {"0000"}},
    {1, "BCG_1A", "BA1374", "D", 1, {"0001"}},
    {1, "BCG_2A", "BA1374", "D", 1, {"0002"}},
    {1, "BCG_3A", "BA1374", "D", 1, {"0003"}},
    {1, "BCG_4A", "BA1374", "D", 1, {"0004"}},
    {1, "BCG_5A", "BA1374", "D", 1, {"0005"}},
    {1, "BCG_6a99", "BA1374", "D", 1, {"0116"}},
    {1, "VOP_0_1", "VI0459", "D", 1, {"0000"}},
    {1, "VOP_0_2", "VI0459", "D", 2, {"0000"}},
    {1, "VOP_0_3", "VI0459", "D", 3, {"0000"}},
    {1, "VOP_0_0", nullptr, "", 0, {}},
    {1, "VOP_1_1", "VI0459", "D", 1, {"0001"}},
    {1, "VOP_1_2", "VI0459", "D", 2, {"0001"}},
    {1, "VOP_1_3", "VI0459", "D", 3, {"0001"}},
    {1, "VOP_1_0", nullptr, "", 0, {}},
    {1, "VOP_2_1", "VI0459", "D", 1, {"0002"}},
    {1, "VOP_2_2", "VI0459", "D", 2, {"0002"}},
    {1, "VOP_2_3", "VI0459", "D", 3, {"0002"}},
    {1, "VOP_2_0", nullptr, "", 0, {}},
    {1, "VOP_3_1", "VI0459", "D", 1, {"0003"}},
    {1, "VOP_3_2", "VI0459", "D", 2, {"0003"}},
    {1, "VOP_3_3", "VI0459", "D", 3, {"0003"}},
    {1, "VOP_3_0", nullptr, "", 0, {}},
    {1, "VOP_4_1", "VI0459", "D", 1, {"0004"}},
    {1, "VOP_4_2", "VI0459", "D", 2, {"0004"}},
    {1, "VOP_4_3", "VI0459", "D", 3, {"0004"}},
    {1, "VOP_4_0", nullptr, "", 0, {}},
    {1, "VOP_5_1", "VI0459", "D", 1, {"0005"}},
    {1, "VOP_5_2", "VI0459", "D", 2, {"0005"}},
    {1, "VOP_5_3", "VI0459", "D", 3, {"0005"}},
    {1, "VOP_5_0", nullptr, "", 0, {}},
    {1, "VOP_1_R1", "VI0459", "R", 1, {"0001"}},
    {1, "VOP_5_R2", "VI0459", "R", 2, {"0005"}},
    {1, "VIP_0_1", "VIP459", "D", 1, {"0000"}},
    {1, "VIP_0_2", "VIP459", "D", 2, {"0000"}},
    {1, "VIP_0_3", "VIP459", "D", 3, {"0000"}},
    {1, "VIP_1_1", "VIP459", "D", 1, {"0001"}},
    {1, "VIP_1_2", "VIP459", "D", 2, {"0001"}},
    {1, "VIP_1_3", "VIP459", "D", 3, {"0001"}},
    {1, "VIP_2_1", "VIP459", "D", 1, {"0002"}},
    {1, "VIP_2_2", "VIP459", "D", 2, {"0002"}},
    {1, "VIP_2_3", "VIP459", "D", 3, {"0002"}},
    {1, "VIP_3_1", "VIP459", "D", 1, {"0003"}},
    {1, "VIP_3_2", "VIP459", "D", 2, {"0003"}},
    {1, "VIP_3_3", "VIP459", "D", 3, {"0003"}},
    {1, "VIP_4_1", "VIP459", "D", 1, {"0004"}},
    {1, "VIP_4_2", "VIP459", "D", 2, {"0004"}},
    {1, "VIP_4_3", "VIP459", "D", 3, {"0004"}},
    {1, "VIP_5_1", "VIP459", "D", 1, {"0005"}},
    {1, "VIP_5_2", "VIP459", "D", 2, {"0005"}},
    {1, "VIP_5_3", "VIP459", "D", 3, {"0005"}},
    {1, "VIP_1_R1", "VIP459", "R", 1, {"0001"}},
    {1, "VIP_5_R2", "VIP459", "R", 2, {"0005"}},
    {1, "DPT_0_1", "DPT001", "D", 1, {"0000"}},
    {1, "DPT_0_2", "DPT001", "D", 2, {"0000"}},
    {1, "DPT_0_3", "DPT001", "D", 3, {"0000"}},
    {1, "DPT_1_1", "DPT001", "D", 1, {"0001"}},
    {1, "HB_0_1", "VI0703", "D", 1, {"0000"}},
    {1, "HB_0_2", "VI0703", "D", 2, {"0000"}},
    {1, "HB_0_3", "VI0703", "D", 3, {"0000"}},
    {1, "HB_1_1", "VI0703", "D", 1, {"0001"}},
    {1, "HIb_0_1", "BA0415", "D", 1, {"0000"}},
    {1, "HIb_0_2", "BA0415", "D", 2, {"0000"}},
    {1, "HIb_0_3", "BA0415", "D", 3, {"0000"}},
    {1, "HIb_1_1", "BA0415", "D", 1, {"0001"}},
    {1, "DPT_1_2", "DPT001", "D", 2, {"0001"}},
    {1, "DPT_1_3", "DPT001", "D", 3, {"0001"}},
    {1, "DPT_2_1", "DPT001", "D", 1, {"0002"}},
    {1, "DPT_2_2", "DPT001", "D", 2, {"0002"}},
    {1, "DPT_2_3", "DPT001", "D", 3, {"0002"}},
    {1, "DPT_3_1", "DPT001", "D", 1, {"0003"}},
    {1, "DPT_3_2", "DPT001", "D", 2, {"0003"}},
    {1, "DPT_3_3", "DPT001", "D", 3, {"0003"}},
    {1, "DPT_4_1", "DPT001", "D", 1, {"0004"}},
    {1, "DPT_4_2", "DPT001", "D", 2, {"0004"}},
    {1, "DPT_4_3", "DPT001", "D", 3, {"0004"}},
    {1, "DPT_5_1", "DPT001", "D", 1, {"0005"}},
    {1, "DPT_5_2", "DPT001", "D", 2, {"0005"}},
    {1, "DPT_5_3", "DPT001", "D", 3, {"0005"}},
    {1, "DPT_1_R1", "DPT001", "R", 1, {"0001"}},
    {1, "DPT_5_R2", "DPT001", "R", 2, {"0005"}},
    // File 2
    {2, "HB_28D", "VI0703", "A", 1, {"0000"}},
    {2, "HB_0_2", nullptr, "", 0, {}},
    {2, "HB_0_3", nullptr, "", 0, {}},
    {2, "HB_1_2", "VI0703", "D", 2, {"0001"}},
    {2, "HB_1_3", "VI0703", "D", 3, {"0001"}},
    {2, "HB_2_1", "VI0703", "D", 1, {"0002"}},
    {2, "HB_2_2", "VI0703", "D", 2, {"0002"}},
    {2, "HB_2_3", "VI0703", "D", 3, {"0002"}},
    {2, "HB_3_1", "VI0703", "D", 1, {"0003"}},
    {2, "HB_3_2", "VI0703", "D", 2, {"0003"}},
    {2, "HB_3_3", "VI0703", "D", 3, {"0003"}},
    {2, "HB_4_1", "VI0703", "D", 1, {"0004"}},
    {2, "HB_4_2", "VI0703", "D", 2, {"0004"}},
    {2, "HB_4_3", "VI0703", "D", 3, {"0004"}},
    {2, "HB_5_1", "VI0703", "D", 1, {"0005"}},
    {2, "HB_5_2", "VI0703", "D", 2, {"0005"}},
    {2, "HB_5_3", "VI0703", "D", 3, {"0005"}},
    {2, "HB_6a18_1", "VI0703", "D", 1, {"0179"}},
    {2, "HB_6a18_2", "VI0703", "D", 2, {"0179"}},
    {2, "HB_6a18_3", "VI0703", "D", 3, {"0179"}},
    {2, "HB_19a99_1", "VI0703", "D", 1, {"0180"}},
    {2, "HB_19a99_2", "VI0703", "D", 2, {"0180"}},
    {2, "HB_19a99_3", "VI0703", "D", 3, {"0180"}},
    {2, "ROT_0_1", "VI0086", "D", 1, {"0000"}},
    {2, "ROT_0_2", "VI0086", "D", 2, {"0000"}},
    {2, "ROT_0_3", "VI0086", "D", 3, {"0000"}},
    {2, "NEU7_0_1", "BA0412", "D", 1, {"0000"}},
    {2, "NEU7_0_2", "BA0412", "D", 2, {"0000"}},
    {2, "NEU7_1_3", "BA0412", "D", 3, {"0001"}},
    {2, "NEU7_1_1", "BA0412", "D", 1, {"0001"}},
    {2, "NEU7_1_2", "BA0412", "D", 2, {"0001"}},
    {2, "NEU7_2_1", "BA0412", "D", 1, {"0002"}},
    {2, "SRP_1", "SRP001", "D", 1, {"0001"}},
    {2, "SRP_2", "SRP001", "D", 1, {"0002"}},
    {2, "SRP_3", "SRP001", "D", 1, {"0003"}},
    {2, "SRP_4", "SRP001", "D", 1, {"0004"}},
    {2, "SRP_5_R", "SRP001", "R", 1, {"0005"}},
    {2, "SRP_6a15_R", "SRP001", "R", 1, {"0123"}},
    {2, "SRP_16a99_R", "SRP001", "R", 1, {"0181"}},
    {2, "SR_1", "SR0001", "D", 1, {"0001"}},
    {2, "SR_2", "SR0001", "D", 1, {"0002"}},
    {2, "SR_3", "SR0001", "D", 1, {"0003"}},
    {2, "SR_4", "SR0001", "D", 1, {"0004"}},
    {2, "SR_5", "SR0001", "D", 1, {"0005"}},
    {2, "SR_6", "SR0001", "D", 1, {"0006"}},
    {2, "SR_7", "SR0001", "D", 1, {"0007"}},
    {2, "SR_8", "SR0001", "D", 1, {"0008"}},
    {2, "SR_9a99", "SR0001", "D", 1, {"0009", "0010", "0129", "0124", "0121"}},
    {2, "SAR_6a11M", "VI0559", "D", 1, {"0149"}},
    {2, "SAR_1a14A", "VI0559", "D", 1, {"0127"}},
    {2, "SAR_15a99", "VI0559", "D", 1, {"0113"}},
    {2, "FA_1", "VI0609", "D", 1, {"0001"}},
    {2, "FA_2", "VI0609", "D", 1, {"0002"}},
    {2, "FA_3", "VI0609", "D", 1, {"0003"}},
    {2, "FA_4", "VI0609", "D", 1, {"0004"}},
    {2, "FA_5", "VI0609", "D", 1, {"0005"}},
    {2, "FA_6a10", "VI0609", "D", 1, {"0136"}},
    {2, "FA_11a18", "VI0609", "D", 1, {"0182"}},
    {2, "FA_19a30", "VI0609", "D", 1, {"0183"}},
    {2, "FA_31a40", "VI0609", "D", 1, {"0139"}},
    {2, "FA_41a50", "VI0609", "D", 1, {"0138"}},
    {2, "FA_51a60", "VI0609", "D", 1, {"0141"}},
    {2, "FA_11a18_R", "VI0609", "R", 1, {"0182"}},
    {2, "FA_19a30_R", "VI0609", "R", 1, {"0183"}},
    {2, "FA_31a40_R", "VI0609", "R", 1, {"0139"}},
    {2, "FA_41a50_R", "VI0609", "R", 1, {"0138"}},
    {2, "FA_51a60_R", "VI0609", "R", 1, {"0141"}},
    {2, "FA_6a11M_R", nullptr, "", 0, {}},
    {2, "FA_1a60A_R", nullptr, "", 0, {}},
    // File 3
    {3, "TDA_GES10a18_1", "TD0002", "D", 1, {"0175"}},
    {3, "TDA_GES10a18_2", "TD0002", "D", 2, {"0175"}},
    {3, "TDA_GES10a18_3", "TD0002", "D", 3, {"0175"}},
    {3, "TDA_GES10a18_4", "TD0002", "D", 4, {"0175"}},
    {3, "TDA_GES10a18_5", "TD0002", "D", 5, {"0175"}},
    {3, "TDA_GES19a49_1", "TD0002", "D", 1, {"0176"}},
    {3, "TDA_GES19a49_2", "TD0002", "D", 2, {"0176"}},
    {3, "TDA_GES19a49_3", "TD0002", "D", 3, {"0176"}},
    {3, "TDA_GES19a49_4", "TD0002", "D", 4, {"0176"}},
    {3, "TDA_GES19a49_5", "TD0002", "D", 5, {"0176"}},
    {3, "TDA_MEF10a18_1", "TD0002", "D", 1, {"0184"}},
    {3, "TDA_MEF10a18_2", "TD0002", "D", 2, {"0184"}},
    {3, "TDA_MEF10a18_3", "TD0002", "D", 3, {"0184"}},
    {3, "TDA_MEF10a18_4", "TD0002", "D", 4, {"0184"}},
    {3, "TDA_MEF10a18_5", "TD0002", "D", 5, {"0184"}},
    {3, "TDA_MEF19a49_1", "TD0002", "D", 1, {"0185"}},
    {3, "TDA_MEF19a49_2", "TD0002", "D", 2, {"0185"}},
    {3, "TDA_MEF19a49_3", "TD0002", "D", 3, {"0185"}},
    {3, "TDA_MEF19a49_4", "TD0002", "D", 4, {"0185"}},
    {3, "TDA_MEF19a49_5", "TD0002", "D", 5, {"0185"}},
    {3, "TDA_MEF19a49_R", "TD0002", "R", 1, {"0185"}},
    {3, "TDA_HOM10a99_1", "TD0002", "D", 1, {"0112"}},
    {3, "TDA_HOM10a99_2", "TD0002", "D", 2, {"0112"}},
    {3, "TDN_0_2", "TD0001", "D", 2, {"0000"}},
    {3, "TDN_0_3", "TD0001", "D", 3, {"0000"}},
    {3, "TDN_1_2", "TD0001", "D", 2, {"0001"}},
    {3, "TDN_1_3", "TD0001", "D", 3, {"0001"}},
    {3, "TDN_1_R", "TD0001", "R", 1, {"0001"}},
    {3, "TDN_2_2", "TD0001", "D", 2, {"0002"}},
    {3, "TDN_2_3", "TD0001", "D", 3, {"0002"}},
    {3, "TDN_3_2", "TD0001", "D", 2, {"0003"}},
    {3, "TDN_3_3", "TD0001", "D", 3, {"0003"}},
    {3, "TDN_4_2", "TD0001", "D", 2, {"0004"}},
    {3, "TDN_4_3", "TD0001", "D", 3, {"0004"}},
    {3, "TDN_5_2", "TD0001", "D", 2, {"0005"}},
    {3, "TDN_5_3", "TD0001", "D", 3, {"0005"}},
    {3, "TDN_5_R", "TD0001", "R", 1, {"0005"}},
    {3, "TDN_6a9_1", "TD0001", "D", 1, {"0120"}},
    {3, "TDN_6a9_2", "TD0001", "D", 2, {"0120"}},
    {3, "TDN_6a9_3", "TD0001", "D", 3, {"0120"}},
    {3, "AGR_0_1", "VI0415", "D", 1, {"0000"}},
    {3, "AGR_0_2", "VI0415", "D", 2, {"0000"}},
    {3, "AGR_1_1", "VI0415", "D", 1, {"0001"}},
    {3, "AGR_1_2", "VI0415", "D", 2, {"0001"}},
    {3, "AGR_1_R", "VI0415", "R", 1, {"0001"}},
    {3, "AGR_2_1", "VI0415", "D", 1, {"0002"}},
    {3, "AGR_2_2", "VI0415", "D", 2, {"0002"}},
    {3, "AGR_2_R", "VI0415", "R", 1, {"0002"}},
    {3, "AGR_3a5_1", "VI0415", "D", 1, {"0186"}},
    {3, "AGR_3a5_2", "VI0415", "D", 2, {"0186"}},
    {3, "AGR_3a5_R", "VI0415", "R", 1, {"0186"}},
    {3, "AGR_6a8_1", "VI0415", "D", 1, {"0168"}},
    {3, "AGR_6a8_2", "VI0415", "D", 2, {"0168"}},
    {3, "AGR_6a8_R", "VI0415", "R", 1, {"0168"}},
    {3, "AGR_9a18", "VI0415", "D", 1, {"0169"}},
    {3, "AGR_19a49", "VI0415", "D", 1, {"0170"}},
    {3, "AGR_50a54", "VI0415", "D", 1, {"0171"}},
    {3, "AGR_55a59", "VI0415", "D", 1, {"0172"}},
    {3, "AGR_60a64", "VI0415", "D", 1, {"0173"}},
    {3, "AGR_65a99", "VI0415", "D", 1, {"0174"}},
    // File 4
    {4, "NEU7_0_1", "BA0412", "D", 1, {"0000"}},
    {4, "NEU7_0_2", "BA0412", "D", 2, {"0000"}},
    {4, "NEU7_0_3", "BA0412", "D", 3, {"0000"}},
    {4, "NEU7_1_R", "BA0412", "R", 1, {"0001"}},
    {4, "NEU7_1_1", "BA0412", "D", 1, {"0001"}},
    {4, "NEU7_1_2", "BA0412", "D", 2, {"0001"}},
    {4, "NEU7_2_1", "BA0412", "D", 1, {"0002"}},
    {4, "VAR_1", "VI0520", "D", 1, {}},
    {4, "VAR_2", "VI0520", "D", 2, {}},
    {4, "HA_1", "VI0701", "D", 1, {}},
    {4, "HA_2", "VI0701", "D", 2, {}},
    {4, "MEN_1", "BA0360", "D", 1, {}},
    {4, "MEN_2", "BA0360", "D", 2, {}},
    {4, "DPT_0_1", nullptr, "", 0, {}},
    {4, "DPT_0_2", nullptr, "", 0, {}},
    {4, "DPT_0_3", nullptr, "", 0, {}},
    {4, "DPT_1_R", nullptr, "", 0, {}},
    {4, "DPT_5_R", nullptr, "", 0, {}},
    {4, "VIP_0_1", "VIP459", "D", 1, {"0000"}},
    {4, "VIP_0_2", "VIP459", "D", 2, {"0000"}},
    {4, "VIP_0_3", "VIP459", "D", 3, {"0000"}},
    {4, "VIP_1_R", "VIP459", "R", 1, {"0001"}},
    {4, "VIP_5_R", "VIP459", "R", 2, {"0005"}},
    {4, "HB_0_1", "VI0703", "D", 1, {"0000"}},
    {4, "HB_0_2", "VI0703", "D", 2, {"0000"}},
    {4, "HB_0_3", "VI0703", "D", 3, {"0000"}},
    {4, "HIb_0_1", "BA0415", "D", 1, {"0000"}},
    {4, "HIb_0_2", "BA0415", "D", 2, {"0000"}},
    {4, "HIb_0_3", "BA0415", "D", 3, {"0000"}},
    {4, "FTIF_1", "BA0020", "D", 1, {}},
    {4, "FTIF_2", "BA0020", "D", 2, {}},
    {4, "NEU23_5a10_1", "NC0023", "D", 1, {"0191"}},
    {4, "NEU23_11a18_1", "NC0023", "D", 1, {"0182"}},
    {4, "NEU23_19a59_1", "NC0023", "D", 1, {"0187"}},
    {4, "NEU23_60a99_1", "NC0023", "D", 1, {"0188"}},
    {4, "VPH_9a18_1", "VI0794", "D", 1, {"0169"}},
    {4, "VPH_9a18_2", "VI0794", "D", 2, {"0169"}},
    {4, "VPH_9a18_3", "VI0794", "D", 3, {"0169"}},
    {4, "VPH_19a26_1", "VI0794", "D", 1, {"0189"}},
    {4, "VPH_19a26_2", "VI0794", "D", 2, {"0189"}},
    {4, "VPH_19a26_3", "VI0794", "D", 3, {"0189"}},
    {4, "VPH_27a99_1", "VI0794", "D", 1, {"0190"}},
    {4, "VPH_27a99_2", "VI0794", "D", 2, {"0190"}},
    {4, "VPH_27a99_3", "VI0794", "D", 3, {"0190"}},
    {4, "RAB", "VI0712", "", 0, {}},
    {4, "TRAT", "VI0712", "D", 5, {}},
    {4, "SUEROS", nullptr, "", 0, {}},
};

// Files 1 to 3 count the official sector, file 4 the non-official one.
QString sectorDe(int archivo)
{
    // This is what separates columns with equal criteria in two files: HIb_0_1 has the same
    // vaccine, type, number and age in files 1 and 4, yet counts sector O in the first and P in
    // the second.
    return archivo == 4 ? QStringLiteral("P") : QStringLiteral("O");
}

int entero(const QString& t)
{
    // Surrounding blanks and leading zeros do not matter: " 03" gives 3. Empty, non-numeric or
    // overflowing text gives -1 instead of an error, so the queries still run, with -1 as the year
    // or month they look for.
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : -1;
}

// The grouping column of the dose summary for each key column.
QString columnaResumen(const QString& clave)
{
    if (clave == QLatin1String("REGIMEN"))
        return QStringLiteral("strCodTipoUsr");
    if (clave == QLatin1String("ETNIA"))
        return QStringLiteral("strCodEtnia");
    // Any key other than the two above falls through to the population group, so a new kind of
    // table needs its own case here. The result is joined into the SQL as an identifier, which
    // cannot be bound as a value, and so must stay one of these fixed names.
    return QStringLiteral("strCodGrupoPob");
}

// The count of one column: the sum of the doses of its vaccine and the file's
// sector, narrowed to its type, number (with a type) and age groups (several,
// as for SR_9a99, are summed into the one cell); its values
// are appended to `v` in the order of their marks.
QString Actualizar_ReDiarioxVac(const Cuenta& c, int archivo, QVariantList& v)
{
    // Sector and vaccine are part of every condition, so each call appends at least two values.
    // RAB stops there, having neither type nor ages, and therefore also includes the doses that
    // TRAT counts for the same vaccine.
    QString cond = QStringLiteral("d.strSector = ? AND d.strCodVacuna = ?");
    v << sectorDe(archivo) << QString::fromLatin1(c.vacuna);
    if (*c.tipo) {
        cond += QStringLiteral(" AND d.strCodTipoApli = ?");
        v << QString::fromLatin1(c.tipo);
        if (c.numero > 0) {
            cond += QStringLiteral(" AND d.intNumApli = ?");
            v << c.numero;
        }
    }
    // One mark is written for each age value, in the same loop that appends it, which keeps the
    // two in step. SR_9a99 gives IN (?, ?, ?, ?, ?) and binds nine values in all: sector, vaccine,
    // type, number and five ages. An empty list adds no condition, since IN () is not valid SQL
    // everywhere.
    if (c.edades.size() > 0) {
        QStringList marcas;
        for (const char* e : c.edades) {
            marcas << QStringLiteral("?");
            v << QString::fromLatin1(e);
        }
        cond += QStringLiteral(" AND d.strCodGredad IN (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    // The CASE has no ELSE, so doses that do not match give Null and SUM skips them. A key with no
    // matching dose at all would sum to Null, which COALESCE turns into 0.
    return QStringLiteral("COALESCE(SUM(CASE WHEN ") + cond + QStringLiteral(" THEN d.lngTotAplicadas END), 0)");
}

// The statement that fills one register table, with its bound values: one row per
// key (every municipality of the department with every regime 1-5, every
// ethnicity, or population group 9; plus the keys of the month's doses) and one
// conditional sum per count column over the doses of that key.
ExportacionesPeriodicas::Consulta seleccionRegistro(const TablaRegistro& t, const Seleccion& s, QStringList& columnas)
{
    const QString grupo = columnaResumen(t.clave);
    // The population group tables hold group 9 alone, so the filter has to be applied three times:
    // to the fixed keys, to the keys taken from the doses, and to the joined doses. It also
    // rejects a Null group, so the row of the empty key can only appear for regime and ethnicity.
    const bool soloGrupo9 = t.clave == QLatin1String("GRUPOPOB");
    const int ano = entero(s.ano), mes = entero(s.mes);

    // These five names pair by position with the first five items of the SELECT: department,
    // municipality, key, and the two marks for year and month. Each count column added in the loop
    // must add exactly one item to valoresSelect to keep that pairing.
    columnas = QStringList{QStringLiteral("CODDEP"), QStringLiteral("CODMPIO"), t.clave, QStringLiteral("ANO"),
                           QStringLiteral("MES")};
    QStringList valoresSelect;  // text of the items after the keys
    // Values are bound in the order the marks appear in the finished text, not in the order the
    // pieces are built. Year and month come first because their marks stand in the select list
    // ahead of the counts.
    QVariantList v{ano, mes};
    for (const Cuenta& c : kCuentas) {
        if (c.archivo != t.archivo)
            continue;
        columnas << QString::fromUtf8(c.columna);
        // A fixed 0 still takes its place in the select list but leaves `v` untouched. In file 1,
        // VOP_0_3 appends five values, VOP_0_0 none, and VOP_1_1 the next five.
        if (!c.vacuna) {
            valoresSelect << QStringLiteral("0");
            continue;
        }
        valoresSelect << Actualizar_ReDiarioxVac(c, t.archivo, v);
    }

    QString todas;
    // Each variant yields a single column named c, which the key query below crosses with the
    // municipalities. With regimes 1 to 5, a department of 10 municipalities gets at least 50
    // rows, whether or not they had doses.
    if (t.clave == QLatin1String("REGIMEN"))
        todas = QStringLiteral("(SELECT '1' AS c UNION ALL SELECT '2' UNION ALL SELECT '3' UNION ALL SELECT '4' "
                               "UNION ALL SELECT '5')");
    else if (t.clave == QLatin1String("ETNIA"))
        todas = QStringLiteral("(SELECT strCodEtnia AS c FROM tblEtnias)");
    else
        todas = QStringLiteral("(SELECT strCodGrupoPob AS c FROM tblGruposPoblacionales WHERE strCodGrupoPob = 9)");
    // The second half adds keys the fixed lists lack, such as a municipality code that is not in
    // tblMpios or a Null regime. It must stay UNION, not UNION ALL: a key present twice would join
    // its doses twice, and the final GROUP BY would fold both copies into one row with doubled
    // sums. Seven doses would then count as fourteen or more.
    const QString claves =
        QStringLiteral("(SELECT m.strCodDepto AS CODDEP, m.strCodMpio AS CODMPIO, g.c AS clave FROM tblMpios m CROSS "
                       "JOIN ") +
        todas +
        QStringLiteral(" g WHERE m.strCodDepto = ? UNION SELECT strCodDepto_Usrs, COALESCE(strCodMpio_Usrs, ''), ") +
        grupo +
        QStringLiteral(" FROM tblResumenVacXVac WHERE strCodDepto_Usrs = ? AND intAñoResVac = ? AND intMesResVac = ?") +
        (soloGrupo9 ? QStringLiteral(" AND strCodGrupoPob = 9") : QString()) + QStringLiteral(")");
    // Four marks in the key query: the department for the fixed keys, then department, year and
    // month for the keys of the doses. They follow the values of the counts because FROM comes
    // after the select list.
    v << s.depto << s.depto << ano << mes;

    // A dose without a grouping value counts in the row of the empty key; one
    // whose residence municipality is missing (Null or empty) counts in the
    // department's row of the empty municipality, so the file adds up to the
    // department's doses.
    const QString sql =
        QStringLiteral("SELECT k.CODDEP, k.CODMPIO, k.clave, ?, ?, ") + valoresSelect.join(QStringLiteral(", ")) +
        QStringLiteral(" FROM ") + claves +
        QStringLiteral(" k LEFT JOIN tblResumenVacXVac d ON d.strCodDepto_Usrs = k.CODDEP AND (d.strCodMpio_Usrs = "
                       "k.CODMPIO OR (d.strCodMpio_Usrs IS NULL AND k.CODMPIO = '')) AND (d.") +
        grupo + QStringLiteral(" = k.clave OR (d.") + grupo +
        QStringLiteral(" IS NULL AND k.clave IS NULL)) AND d.intAñoResVac = ? AND d.intMesResVac = ?") +
        (soloGrupo9 ? QStringLiteral(" AND d.strCodGrupoPob = 9") : QString()) +
        QStringLiteral(" GROUP BY k.CODDEP, k.CODMPIO, k.clave");
    // Year and month once more, for the ON clause of the join. They are tested there and not in a
    // WHERE, which would drop the keys without doses that the LEFT JOIN keeps as rows of zeros.
    v << ano << mes;
    return {sql, v};
}

ExportacionesPeriodicas::Consulta Totalizar_Dosis_Archivo(const TablaRegistro& t, const Seleccion& s)
{
    QStringList columnas;
    const ExportacionesPeriodicas::Consulta c = seleccionRegistro(t, s, columnas);
    // The INSERT prefix contains no marks, so the values of the SELECT can be passed on in their
    // order unchanged.
    return {QStringLiteral("INSERT INTO ") + t.tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
                QStringLiteral(") ") + c.sql,
            c.valores};
}

}  // namespace

ExportacionesPeriodicas::Consulta consultaRegistro(const TablaRegistro& t, const ExportacionesPeriodicas::Seleccion& s)
{
    // Filled by seleccionRegistro but needed only by the INSERT, so the names are dropped here.
    QStringList columnas;
    return seleccionRegistro(t, s, columnas);
}

const QList<TablaRegistro>& tablasRegistro()
{
    // Built once on the first call and shared afterwards, so the returned reference stays valid
    // and an index into the list keeps its meaning. Construir relies on this when it stores
    // Plano::indice.
    static const QList<TablaRegistro> tablas = [] {
        QList<TablaRegistro> r;
        const struct {
            const char* prefijo;
            const char* clave;
            const char* sufijo;
            const char* titulo;
        } grupos[] = {{"_REDIARIO_Reg", "REGIMEN", "xReg_", "Regimen"},
                      {"_REDIARIO_Etn", "ETNIA", "xEtn_", "Etnia"},
                      {"_REDIARIO_GP", "GRUPOPOB", "xGP_", "GrupoPob"}};
        // With the groups outside and the file numbers inside, the index is 4 * group + n - 1.
        // Index 5, for example, is _REDIARIO_Etn2: group 1, file 2, suffix xEtn_2.
        for (const auto& g : grupos)
            for (int n = 1; n <= 4; ++n)
                r.append({QString::fromLatin1(g.prefijo) + QString::number(n), QString::fromLatin1(g.clave),
                          QString::fromLatin1(g.sufijo) + QString::number(n),
                          QStringLiteral("Nombre del archivo texto de dosis aplicadas por ") +
                              QString::fromLatin1(g.titulo) + QStringLiteral(" #") + QString::number(n),
                          n});
        return r;
    }();
    return tablas;
}

QString nombreArchivo(const TablaRegistro& t, const Seleccion& s)
{
    // Year and month go in as typed, not through entero, so their padding shows in the name. Year
    // 2024, month 03 and department 05 give VAC202403_05xReg_1.txt for the first table, while a
    // month typed as 3 would give VAC20243_05xReg_1.txt, although both count the same doses.
    return QStringLiteral("VAC") + s.ano + s.mes + QStringLiteral("_") + s.depto + t.sufijo + QStringLiteral(".txt");
}

Resultado hayDosis(const Seleccion& s, AvisosModulo& avisos)
{
    bool ok = true;
    // The CASE makes the query return 1 or 0 in either event, which leaves `ok` as the only sign
    // of a failed query. No sector, vaccine or group is tested, so a positive answer does not mean
    // that every table will have counts above zero.
    const QVariant v = gConexion.escalar(
        QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM tblResumenVacXVac WHERE strCodDepto_Usrs = ? AND "
                       "intAñoResVac = ? AND intMesResVac = ?) THEN 1 ELSE 0 END"),
        {s.depto, entero(s.ano), entero(s.mes)}, &ok);
    if (!ok) {
        Mostrar_Error(kUbicacion);
        return Resultado::Fallo;
    }
    if (v.toInt() != 1) {
        avisos.informar(QStringLiteral("No se generó archivo plano de Dosis aplicadas, porque no existen registros "
                                       "con los criterios seleccionados"),
                        Icono::Informacion);
        return Resultado::Vacio;
    }
    // Escrito here means only that there are doses to write; nothing has been written yet.
    return Resultado::Escrito;
}

std::optional<QList<Plano>> Construir(const Seleccion& s, const QString& carpeta, const Avance& avance)
{
    const QList<TablaRegistro>& tablas = tablasRegistro();
    QList<Plano> planos;
    bool ok = false;
    {
        // The transaction has its own block so that it is over, committed or rolled back, before
        // an error is reported below.
        Transaccion tx;
        ok = tx.iniciada();
        // One run at a time: the twelve tables are emptied, refilled and read under one write lock.
        if (ok) {
            // One statement locks all the tables in the order of tablasRegistro, so two runs ask
            // for them in the same order and the second waits for the first instead of
            // deadlocking. In PostgreSQL this mode blocks other writers and other runs but not
            // plain reads, and it lasts until the transaction ends. That is why it is taken inside
            // the transaction and before the first DELETE.
            if (gConexion.esServidor()) {
                QStringList nombres;
                for (const TablaRegistro& t : tablas)
                    nombres << t.tabla;
                ok = gConexion.ejecutar(QStringLiteral("LOCK TABLE ") + nombres.join(QStringLiteral(", ")) +
                                        QStringLiteral(" IN SHARE ROW EXCLUSIVE MODE"));
            } else {
                ok = Dialecto::bloquearEscritura(tablas.first().tabla);
            }
        }
        // Every later step tests `ok` first, so the first failure skips the remaining tables and
        // the exports and leads straight to the rollback.
        for (int i = 0; ok && i < tablas.size(); ++i) {
            const TablaRegistro& t = tablas.at(i);
            const ExportacionesPeriodicas::Consulta c = Totalizar_Dosis_Archivo(t, s);
            // The DELETE has no condition: a table holds a single run at a time, so whatever
            // department and month it had before is removed. If it fails, the INSERT is not tried.
            ok = gConexion.ejecutar(QStringLiteral("DELETE FROM ") + t.tabla) && gConexion.ejecutar(c.sql, c.valores);
            if (ok)
                informarAvance(avance, i + 1, tablas.size());
        }
        // Exporting starts only when all the tables are filled, so a count that fails leaves no
        // work files from this run. Reading before the commit, with the lock still held, ensures
        // that the text contains this run's rows.
        for (int i = 0; ok && i < tablas.size(); ++i) {
            const TablaRegistro& t = tablas.at(i);
            QStringList columnas;
            // The column order of the text comes from the schema definition, not from kCuentas.
            // The table therefore has to be described there, or the select list would be empty.
            if (const Tabla* def = buscarTabla(t.tabla))
                for (const Columna& c : def->columnas())
                    columnas << c.nombre;
            // Sorting by IS NULL before the key puts the row of the empty key last within its
            // municipality, whatever place the database gives Nulls by default.
            const QString sql = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                                QStringLiteral(" FROM ") + t.tabla + QStringLiteral(" ORDER BY CODMPIO, ") + t.clave +
                                QStringLiteral(" IS NULL, ") + t.clave;
            // Work files are named after the table, not the published name, so a second run with
            // the same folder uses the same paths. They lie outside the transaction: a rollback
            // does not remove them.
            const QString temporal = QDir(carpeta).filePath(t.tabla + QStringLiteral(".txt"));
            ok = ModBaseDatos::Exportar(QString(), sql, {}, temporal, false, nullptr);
            // The row count is a global, so it is read straight after its own export, before the
            // next one. A table without rows gets no Plano, and the list may then be shorter than
            // the tables. That is why `i` is stored: if only table 8 were empty, planos[8] would
            // have indice 9.
            if (ok && ModBaseDatos::gRegistrosExportados > 0)
                planos.append({i, temporal, ModBaseDatos::gRegistrosExportados});
        }
        // The files are handed out only if the commit succeeds too, so the caller never gets a
        // list whose rows were not kept in the tables.
        if (ok)
            ok = tx.confirmar();
        else
            tx.revertir();
    }
    if (!ok) {
        Mostrar_Error(kUbicacion);
        return std::nullopt;
    }
    // An empty list is still a success, meaning that no table had rows; only nullopt stands for a
    // failure.
    return planos;
}

bool Publicar(const Plano& p, const QString& ruta, AvisosModulo& avisos)
{
    // p.indice is not used here. It lets the caller find the table in tablasRegistro and build
    // `ruta`, for instance with nombreArchivo.
    return ExportacionesPeriodicas::Publicar_Plano(p.temporal, p.filas, ruta, avisos);
}

}  // namespace vk::RegistroDiario
