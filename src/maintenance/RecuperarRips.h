#pragma once
// Recovery of service-record procedures (Utilidades > Recuperar Rips procedimientos):
// every dose applied through the program (tblHistoria_Vac with logAplic) should
// have its procedure row in tblRips_Procedim; the recovery writes the rows that
// are missing, as the dose road writes them. It works through two work tables of
// this run, in six steps that keep the names of the database procedures they
// stand for.
#include <QList>
#include <QString>
#include <functional>

namespace vk {

struct PasoRecuperacion {
    QString nombre;
    std::function<bool()> ejecutar;  // false with Err() set
};

// The steps in the order they run (the two work-table drops included).
const QList<PasoRecuperacion>& pasosRecuperarRips();

// Asks, then runs the steps. A missing table or a faulty statement is passed over;
// any other failure stops the run and is reported as "frmMain(mnuRecuRips_CLick)".
// True when it ran through ("Proceso realizado exitosamente").
bool RecuperarRips();

}  // namespace vk
