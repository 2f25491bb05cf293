// Table groups not defined yet.
#include "Esquema.h"

namespace vk::esquema {

void tablasKardex(QList<Tabla>&) {}
void tablasResumenes(QList<Tabla>&) {}
void tablasPoblacion(QList<Tabla>&) {}
void tablasRedFrio(QList<Tabla>&) {}

}  // namespace vk::esquema
