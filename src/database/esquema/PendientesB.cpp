// Table groups not defined yet.
#include "Esquema.h"

namespace vk::esquema {

void tablasRips(QList<Tabla>&) {}
void tablasMapas(QList<Tabla>&) {}
void tablasAnexo(QList<Tabla>&) {}
void tablasImportacion(QList<Tabla>&) {}
void tablasReportes(QList<Tabla>&) {}
bool datosIniciales(Conexion&) { return true; }

}  // namespace vk::esquema
