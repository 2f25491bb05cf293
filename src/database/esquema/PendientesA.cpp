// Table groups not defined yet.
#include "Esquema.h"

namespace vk::esquema {

void tablasPoblacion(QList<Tabla>&) {}
void tablasRedFrio(QList<Tabla>&) {}

}  // namespace vk::esquema
