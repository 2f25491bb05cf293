#pragma once
// Recovery of service-record procedures (Utilidades > Recuperar Rips procedimientos):
// every dose applied through the program (tblHistoria_Vac with logAplic) should
// have its procedure row in tblRips_Procedim; the recovery writes the rows that
// are missing, as the dose road writes them. It works through two work tables of
// this run, in six steps that keep the names of the database procedures they
// stand for.
#include "ErrorActual.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace vk {

struct PasoRecuperacion {
    QString nombre;
    std::function<bool()> ejecutar;  // false with Err() set
};

// The steps in the order they run (the two work-table drops included).
const QList<PasoRecuperacion>& pasosRecuperarRips();

// The question the window asks before the run, and the message after a run
// that went through.
QString PreguntaRecuperarRips();
QString MensajeRipsRecuperados();
inline const QString kUbicacionRecuperarRips = QStringLiteral("frmMain(mnuRecuRips_CLick)");

// Runs the steps, showing nothing. A missing table or a faulty statement is passed
// over; any other failure stops the run and is given back, for the window to
// report at kUbicacionRecuperarRips. Nothing when it ran through.
std::optional<ErrorActual> EjecutarRecuperarRips();

}  // namespace vk
