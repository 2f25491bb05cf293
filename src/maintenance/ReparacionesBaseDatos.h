#pragma once
// Two repair services other parts of the program call: the merge of duplicated
// cells of the monthly dose summary, and the run of a clean-up procedure.
#include <QString>

namespace vk {

// What a merge of the dose summary came to: on a failure, the text to show once it
// is over ("Error <n>:<description>").
struct FusionResumen {
    bool ok = false;
    QString error;
    explicit operator bool() const { return ok; }
};

// Gives the dose summary's rows their missing sector, ethnicity and population
// group ("O", 6, 5), and merges the rows that describe one cell more than once
// (23 columns; a NULL matches a NULL) into one row with the largest count, for
// the year given (month 0: every month; vaccine "": every vaccine). A row whose
// defaults give it the cell of another row is merged into it, whatever its year.
// All in one transaction: on a failure the table is as it was and
// gHuboErrorProceso is raised; the caller shows the error after the rollback.
FusionResumen Depurar_ResumenVacXVac(int ano, int mes, const QString& vacuna);

// Runs the named clean-up procedure; a failure is shown as
// "ModBaseDatos(Eliminar_Registros_Inconsistentes)".
bool Eliminar_Registros_Inconsistentes(const QString& procedimiento);

}  // namespace vk
