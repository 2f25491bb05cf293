#pragma once
// How many statements the program's connections have sent since it started: for
// tests that show a job's statements do not grow with its rows or places.
#include <QtGlobal>

namespace vk {

quint64 sentenciasEnviadas();

}  // namespace vk
