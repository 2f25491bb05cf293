#pragma once
// The national daily register of applied doses: twelve tables (regime, ethnicity
// and population group, four files each) counted from the monthly dose summary by
// the residence of the vaccinated, for one department and month, and written one
// file per table. The tables are emptied and refilled in one transaction that
// holds their write lock, and read back before it ends, so that two workstations
// never mix their rows; the files are written from what was read. Nothing here
// shows a message: they go to the AvisosModulo the window hands in and shows.
#include "Avance.h"
#include "ExportacionesPeriodicas.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vk::RegistroDiario {

// One register table: its name, its grouping key column and its file number.
struct TablaRegistro {
    QString tabla, clave, sufijo, titulo;
    int archivo;
};
// The twelve in the order of their files: regime 1-4, ethnicity 1-4, group 1-4.
const QList<TablaRegistro>& tablasRegistro();

// "VAC" + year box + month box + "_" + department + "xReg_1.txt" and so on.
QString nombreArchivo(const TablaRegistro& t, const ExportacionesPeriodicas::Seleccion& s);

// The grouped SELECT that counts one table's rows (what its build inserts).
ExportacionesPeriodicas::Consulta consultaRegistro(const TablaRegistro& t, const ExportacionesPeriodicas::Seleccion& s);

// Whether the department's residents had doses in the month; Vacio puts the
// message of no doses in `avisos`, Fallo is reported.
ExportacionesPeriodicas::Resultado hayDosis(const ExportacionesPeriodicas::Seleccion& s, AvisosModulo& avisos);

// The rows of one table, as read inside the build's transaction, already written
// to a work file of `carpeta` in the exchange form.
struct Plano {
    int indice;        // in tablasRegistro()
    QString temporal;  // the work file
    qint32 filas;
};

// Empties and refills the twelve tables for the department and month and writes
// every table with rows to a work file in `carpeta`. Nothing on a failure, which
// was reported after the rollback: the tables keep the last run's rows. `avance`
// is told the number of tables built of the twelve.
std::optional<QList<Plano>> Construir(const ExportacionesPeriodicas::Seleccion& s, const QString& carpeta,
                                      const Avance& avance = {});

// Puts the work file under `ruta` whole (never half-written) and announces the
// count in `avisos` as the common writer does (ExportacionesPeriodicas::Publicar_Plano).
// False after a reported failure.
bool Publicar(const Plano& p, const QString& ruta, AvisosModulo& avisos);

}  // namespace vk::RegistroDiario
