// National annex (one row per person with a column per dose date) with its
// error table, and the national daily-register tables whose count columns the
// register export fills. Rows of all of them are written and read by position,
// so the column order below is part of the files' layout.
#include "Esquema.h"

namespace vk::esquema {

// The 80 dose-date columns (positions 30 to 109), dates "dd-mm-yyyy" or ''.
// The annex build, its checks and its file use this same list.
const char* const kColumnasDosisAnexo[kNumColumnasDosisAnexo] = {
    "BCG_1D",         "HB_1A",          "POLIO_1D",        "POLIO_2D",        "POLIO_3D",
    "POLIO_1R",       "POLIO_2R",       "POLIOINY_1D",     "POLIOINY_2D",     "POLIOINY_3D",
    "POLIOINY_1R",    "POLIOINY_2R",    "HiB_1D",          "HiB_2D",          "HiB_3D",
    "DPT_1D",         "DPT_2D",         "DPT_3D",          "DPT_1R",          "DPT_2R",
    "HB_1D",          "HB_2D",          "HB_3D",           "HB_4D",           "RV_1D",
    "RV_2D",          "NEUMO_1D",       "NEUMO_2D",        "NEUMO_3D",        "NEUMO_1R",
    "SRP_1D",         "SRP_1R",         "FA_1D",           "FA_1R",           "FA_2R",
    "ANTIGR_NIÑO_1D", "ANTIGR_NIÑO_2D", "ANTIGR_NIÑO_1R",  "ANTIGR_NIÑO_2R",  "SR_1D",
    "BLANCO1",        "TDNIÑO_1D",      "TDNIÑO_2D",       "TDNIÑO_3D",       "TDNIÑO_1R",
    "TDNIÑO_2R",      "TdADULTO_1D",    "TdADULTO_2D",     "TdADULTO_3D",     "TdADULTO_4D",
    "TdADULTO_5D",    "TdADULTO_1R",    "TdADULTO_2R",     "TdADULTO_3R",     "SR_2D",
    "ANTIGR_ADU_1D",  "ANTIGR_ADU_1R",  "ANTIGR_ADU_2R",   "ANTIGR_ADU_3R",   "ANTIGR_ADU_4R",
    "NEUMO_ADU_1D",   "NEUMO_ADU_1R",   "NEUMO_ADU_2R",    "NEUMO_ADU_3R",    "NEUMO_ADU_4R",
    "VPH_1D",         "VPH_2D",         "VPH_3D",          "HA_1D",           "HA_2D",
    "VARICELA_1D",    "VARICELA_2D",    "VARICELA_1R",     "MENINGO_C_1D",    "MENINGO_C_2D",
    "MENINGO_ACYW_1D", "MENINGO_ACYW_2D", "FT_1D",         "FT_2D",           "BLANCO2"};

namespace {

// Count columns of the four register files, in file order.
const char* const kArchivo1[] = {
    "BCG_28D",  "BCG_29D11M", "BCG_1A",   "BCG_2A",   "BCG_3A",   "BCG_4A",   "BCG_5A",   "BCG_6a99",
    "VOP_0_1",  "VOP_0_2",    "VOP_0_3",  "VOP_0_0",  "VOP_1_1",  "VOP_1_2",  "VOP_1_3",  "VOP_1_0",
    "VOP_2_1",  "VOP_2_2",    "VOP_2_3",  "VOP_2_0",  "VOP_3_1",  "VOP_3_2",  "VOP_3_3",  "VOP_3_0",
    "VOP_4_1",  "VOP_4_2",    "VOP_4_3",  "VOP_4_0",  "VOP_5_1",  "VOP_5_2",  "VOP_5_3",  "VOP_5_0",
    "VOP_1_R1", "VOP_5_R2",   "VIP_0_1",  "VIP_0_2",  "VIP_0_3",  "VIP_1_1",  "VIP_1_2",  "VIP_1_3",
    "VIP_2_1",  "VIP_2_2",    "VIP_2_3",  "VIP_3_1",  "VIP_3_2",  "VIP_3_3",  "VIP_4_1",  "VIP_4_2",
    "VIP_4_3",  "VIP_5_1",    "VIP_5_2",  "VIP_5_3",  "VIP_1_R1", "VIP_5_R2", "DPT_0_1",  "DPT_0_2",
    "DPT_0_3",  "DPT_1_1",    "HB_0_1",   "HB_0_2",   "HB_0_3",   "HB_1_1",   "HIb_0_1",  "HIb_0_2",
    "HIb_0_3",  "HIb_1_1",    "DPT_1_2",  "DPT_1_3",  "DPT_2_1",  "DPT_2_2",  "DPT_2_3",  "DPT_3_1",
    "DPT_3_2",  "DPT_3_3",    "DPT_4_1",  "DPT_4_2",  "DPT_4_3",  "DPT_5_1",  "DPT_5_2",  "DPT_5_3",
    "DPT_1_R1", "DPT_5_R2"};
// HB_0_2 and HB_0_3 also occur in kArchivo1 without a clash, since each list goes into tables of
// its own. NEU7_1_3 stands before NEU7_1_1, so sorting the names would change the file's layout.
const char* const kArchivo2[] = {
    "HB_28D",     "HB_0_2",     "HB_0_3",      "HB_1_2",     "HB_1_3",     "HB_2_1",     "HB_2_2",
    "HB_2_3",     "HB_3_1",     "HB_3_2",      "HB_3_3",     "HB_4_1",     "HB_4_2",     "HB_4_3",
    "HB_5_1",     "HB_5_2",     "HB_5_3",      "HB_6a18_1",  "HB_6a18_2",  "HB_6a18_3",  "HB_19a99_1",
    "HB_19a99_2", "HB_19a99_3", "ROT_0_1",     "ROT_0_2",    "ROT_0_3",    "NEU7_0_1",   "NEU7_0_2",
    "NEU7_1_3",   "NEU7_1_1",   "NEU7_1_2",    "NEU7_2_1",   "SRP_1",      "SRP_2",      "SRP_3",
    "SRP_4",      "SRP_5_R",    "SRP_6a15_R",  "SRP_16a99_R", "SR_1",      "SR_2",       "SR_3",
    "SR_4",       "SR_5",       "SR_6",        "SR_7",       "SR_8",       "SR_9a99",    "SAR_6a11M",
    "SAR_1a14A",  "SAR_15a99",  "FA_1",        "FA_2",       "FA_3",       "FA_4",       "FA_5",
    "FA_6a10",    "FA_11a18",   "FA_19a30",    "FA_31a40",   "FA_41a50",   "FA_51a60",   "FA_11a18_R",
    "FA_19a30_R", "FA_31a40_R", "FA_41a50_R",  "FA_51a60_R", "FA_6a11M_R", "FA_1a60A_R"};
// These are 60 names; one inserted in the middle would move every later count one position.
const char* const kArchivo3[] = {
    "TDA_GES10a18_1", "TDA_GES10a18_2", "TDA_GES10a18_3", "TDA_GES10a18_4", "TDA_GES10a18_5",
    "TDA_GES19a49_1", "TDA_GES19a49_2", "TDA_GES19a49_3", "TDA_GES19a49_4", "TDA_GES19a49_5",
    "TDA_MEF10a18_1", "TDA_MEF10a18_2", "TDA_MEF10a18_3", "TDA_MEF10a18_4", "TDA_MEF10a18_5",
    "TDA_MEF19a49_1", "TDA_MEF19a49_2", "TDA_MEF19a49_3", "TDA_MEF19a49_4", "TDA_MEF19a49_5",
    "TDA_MEF19a49_R", "TDA_HOM10a99_1", "TDA_HOM10a99_2", "TDN_0_2",        "TDN_0_3",
    "TDN_1_2",        "TDN_1_3",        "TDN_1_R",        "TDN_2_2",        "TDN_2_3",
    "TDN_3_2",        "TDN_3_3",        "TDN_4_2",        "TDN_4_3",        "TDN_5_2",
    "TDN_5_3",        "TDN_5_R",        "TDN_6a9_1",      "TDN_6a9_2",      "TDN_6a9_3",
    "AGR_0_1",        "AGR_0_2",        "AGR_1_1",        "AGR_1_2",        "AGR_1_R",
    "AGR_2_1",        "AGR_2_2",        "AGR_2_R",        "AGR_3a5_1",      "AGR_3a5_2",
    "AGR_3a5_R",      "AGR_6a8_1",      "AGR_6a8_2",      "AGR_6a8_R",      "AGR_9a18",
    "AGR_19a49",      "AGR_50a54",      "AGR_55a59",      "AGR_60a64",      "AGR_65a99"};
// DPT_0_1, VIP_0_1 and HB_0_1 repeat names of kArchivo1, but DPT_1_R here is DPT_1_R1 there. Code
// that fills a count therefore needs the file number as well as the column name.
const char* const kArchivo4[] = {
    "NEU7_0_1",     "NEU7_0_2",      "NEU7_0_3",      "NEU7_1_R",      "NEU7_1_1",    "NEU7_1_2",
    "NEU7_2_1",     "VAR_1",         "VAR_2",         "HA_1",          "HA_2",        "MEN_1",
    "MEN_2",        "DPT_0_1",       "DPT_0_2",       "DPT_0_3",       "DPT_1_R",     "DPT_5_R",
    "VIP_0_1",      "VIP_0_2",       "VIP_0_3",       "VIP_1_R",       "VIP_5_R",     "HB_0_1",
    "HB_0_2",       "HB_0_3",        "HIb_0_1",       "HIb_0_2",       "HIb_0_3",     "FTIF_1",
    "FTIF_2",       "NEU23_5a10_1",  "NEU23_11a18_1", "NEU23_19a59_1", "NEU23_60a99_1", "VPH_9a18_1",
    "VPH_9a18_2",   "VPH_9a18_3",    "VPH_19a26_1",   "VPH_19a26_2",   "VPH_19a26_3", "VPH_27a99_1",
    "VPH_27a99_2",  "VPH_27a99_3",   "RAB",           "TRAT",          "SUEROS"};

// Takes the array by reference so that the compiler deduces N and the loop covers the whole array;
// a pointer parameter would lose the size.
template <size_t N>
QStringList lista(const char* const (&nombres)[N])
{
    // The names are decoded as UTF-8 because of columns such as ANTIGR_NIÑO_1D: read as Latin-1,
    // the two bytes of the Ñ would become two characters and give another column name.
    QStringList l;
    for (const char* n : nombres)
        l.append(QString::fromUtf8(n));
    return l;
}

}  // namespace

// Builds a new list at each call. If kNumColumnasDosisAnexo grew without a name for the new slot,
// that slot would be a null pointer and its column name empty.
QStringList columnasDosisAnexo() { return lista(kColumnasDosisAnexo); }

namespace {

// Turns a file number into its count columns: 82 names for 1, 69 for 2, 60 for 3 and 47 for 4.
// tablasAnexo asks once per grouping, so the three tables of one file share the same counts in the
// same order.
QStringList columnasRegistroDiario(int archivo)
{
    switch (archivo) {
    case 1: return lista(kArchivo1);
    case 2: return lista(kArchivo2);
    case 3: return lista(kArchivo3);
    case 4: return lista(kArchivo4);
    }
    // Any other number gives an empty list, not an error: a fifth file added only to the loop in
    // tablasAnexo would get tables without counts.
    return {};
}

}  // namespace

// Appends fourteen tables to t and leaves what it already holds: the annex, its error table and
// twelve register tables. Columns follow the order of the calls, so one added in the middle shifts
// all that come after it.
void tablasAnexo(QList<Tabla>& t)
{
    // Every column is text except Consecutivo and EDAD. No unique key: a build
    // that keeps the earlier rows appends persons without looking for them.
    Tabla anexo("AnexoTecnico_2");
    // These thirty columns take positions 0 to 29, counted from zero, which is why the doses begin
    // at 30. Adding or removing one here moves the whole dose block.
    anexo.largo("Consecutivo")
        .texto("DptoMpioIps", 5)
        .texto("CodigoIps", 12)
        .texto("NombreIps", 50)
        .texto("TipoDocVacunado", 2)
        .texto("NumDocVacunado", 20)
        .texto("Nombre1Vacunado", 50)
        .texto("Nombre2Vacunado", 50)
        .texto("Apellido1Vacunado", 50)
        .texto("Apellido2Vacunado", 50)
        .texto("FechaNacVacunado", 10)
        .texto("SexoVacunado", 1)
        .texto("RegimenVacunado", 1)
        .texto("CodAdminVacunado", 6)
        .texto("EtniaVacunado", 2)
        // "S"/"N", or a population-group code of up to two digits.
        .texto("DesplazadoVacunado", 2)
        // The kinship name, not its code.
        .texto("CodParentescoAcudiente", 100)
        .texto("TipoDocAcudiente", 2)
        .texto("NumDocAcudiente", 20)
        .texto("Nombre1Acudiente", 50)
        .texto("Nombre2Acudiente", 50)
        .texto("Apellido1Acudiente", 50)
        .texto("Apellido2Acudiente", 50)
        .texto("DptoResidenciaVacunado", 2)
        .texto("MpioResidenciaVacunado", 3)
        .texto("ZonaResidenciaVacunado", 1)
        .texto("BarrioResidenciaVacunado", 50)
        .texto("DirResidenciaVacunado", 40)
        .texto("TelefonoVacunadoContacto", 10)
        .texto("CelularVacunadoContacto", 10);
    // The width of 10 is exactly that of "dd-mm-yyyy" (2 + 1 + 2 + 1 + 4). The loop keeps the
    // list's order, from BCG_1D at position 30 to BLANCO2 at 109.
    for (const QString& c : columnasDosisAnexo())
        anexo.texto(c, 10);
    // These two must follow the dose loop, to stand at positions 110 and 111. The first index
    // serves a search within one CodigoIps; the second leads with the document number, so a search
    // without CodigoIps can use it.
    anexo.entero("EDAD")
        .texto("TIPOEDAD", 1)
        .indice({"CodigoIps", "TipoDocVacunado", "NumDocVacunado"})
        .indice({"NumDocVacunado", "TipoDocVacunado"});
    // The list receives a copy, so columns and indexes must be complete here; a later change to
    // the local would not reach it.
    t.append(anexo);

    // Persons the annex build rejected, with the reason; no key.
    t.append(Tabla("AnexoTecnico_2_Err")
                 .texto("NombreIps", 50)
                 .texto("TipoDocVacunado", 2)
                 .texto("NumDocVacunado", 20)
                 .texto("DescripcionError", 200)
                 .entero("EDAD")
                 .texto("TIPOEDAD", 1)
                 .texto("CodDepto", 2)
                 .texto("CodMpio", 3)
                 .texto("CodRegimen", 1)
                 .texto("CodAdmin", 6)
                 .texto("CodEtnia", 2)
                 .indice({"NombreIps"})
                 // A finding is looked up by its person before it is recorded.
                 .indice({"TipoDocVacunado", "NumDocVacunado"}));

    // The twelve register tables: key columns, then the counts of the file
    // number, which start at 0. Regime is text; ethnicity and population group
    // are numbers.
    struct Agrupacion {
        // Start of the table name, to which the file number is added: "_REDIARIO_Reg" and 1 give
        // "_REDIARIO_Reg1".
        const char* prefijo;
        // The column that tells the groups apart; it is also the second column of the table's
        // index.
        const char* columna;
        bool texto;
    };
    const Agrupacion agrupaciones[] = {{"_REDIARIO_Reg", "REGIMEN", true},
                                       {"_REDIARIO_Etn", "ETNIA", false},
                                       {"_REDIARIO_GP", "GRUPOPOB", false}};
    // Three groupings by four files make the twelve tables, with the four files of one grouping
    // before those of the next.
    for (const Agrupacion& a : agrupaciones)
        for (int archivo = 1; archivo <= 4; ++archivo) {
            Tabla r(QString::fromUtf8(a.prefijo) + QString::number(archivo));
            r.texto("CODDEP", 2).texto("CODMPIO", 3);
            if (a.texto)
                r.texto(a.columna, 1);
            else
                r.entero(a.columna);
            // The key columns take positions 0 to 4, so the counts start at 5; a table of file 1
            // has 5 + 82 = 87 columns.
            r.entero("ANO").entero("MES");
            // With a default of 0 a row can be inserted with its key columns alone, and sums over
            // the counts meet zeros instead of nulls.
            for (const QString& c : columnasRegistroDiario(archivo))
                r.entero(c, true, "0");
            r.indice({"CODMPIO", a.columna});
            t.append(r);
        }
}

}  // namespace vk::esquema
