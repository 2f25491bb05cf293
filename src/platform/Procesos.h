#pragma once
// What this workstation can tell about running programs: the workstation's own
// name and whether a process of it still runs. Used to recognise a claim whose
// holder has ended without giving it back.
#include <QString>

namespace vk {

// The name of this workstation as it is kept in a claim: the host name, followed
// by the machine's own identifier when the system has one, so that two machines
// that happen to share a host name are not taken for one.
QString identificadorEquipo();

// This program's process id.
qint64 procesoActual();

// Whether the process `pid` of this workstation still runs (a process that has
// ended but was not yet collected by its parent counts as ended). A process that
// exists but belongs to another user counts as running.
bool procesoEnEjecucion(qint64 pid);

}  // namespace vk
