// Table groups not defined yet.
#include "Esquema.h"

namespace vk::esquema {

// Supplies placeholder bodies: the table functions leave the caller's list unchanged, so they add
// no definitions, and the initial-data step reports success without using the connection or
// writing any rows.
void tablasEntidades(QList<Tabla>&) {}
void tablasPersonas(QList<Tabla>&) {}
void tablasCatalogos(QList<Tabla>&) {}
void tablasKardex(QList<Tabla>&) {}
void tablasResumenes(QList<Tabla>&) {}
void tablasPoblacion(QList<Tabla>&) {}
void tablasRedFrio(QList<Tabla>&) {}
void tablasRips(QList<Tabla>&) {}
void tablasMapas(QList<Tabla>&) {}
void tablasAnexo(QList<Tabla>&) {}
void tablasSeguridad(QList<Tabla>&) {}
void tablasEntorno(QList<Tabla>&) {}
void tablasImportacion(QList<Tabla>&) {}
void tablasReportes(QList<Tabla>&) {}
bool datosIniciales(Conexion&) { return true; }

}  // namespace vk::esquema
