#pragma once
// The print of the catalogue windows: the report control filled the same way by
// every catalogue window (version formula, report file, connection, a maximised
// preview).
#include <QString>

namespace vk {

class ControlReporte;

// The report file of a catalogue, in the program's report folder.
QString rutaReporte(const QString& archivo);

// Empties the control's formulas and selection, then sets formula 0 to the
// program's version, the report file, the connection text and the preview state.
void prepararInforme(ControlReporte& informe, const QString& archivo);

}  // namespace vk
