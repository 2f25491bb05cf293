#pragma once
// The copy of applications between paired vaccines (tblVacXVac): the applications a
// person has of an origin vaccine fill, in order, the free slots of the destination
// vaccine's schedule (newborn slots, then doses, then boosters), so that the schedules
// that look for the destination find them. For one person or for every person who
// has the origin vaccine, optionally only those of one age group.
//
// A copy is a record typed from other records, not a dose applied here: it is stored
// with logAplic false, no invoice and value 0, and moves no stock, summary or service
// record, so deleting it later reverses nothing. A run is one transaction.
#include "Avance.h"

#include <QString>

namespace vk {
class AvisosModulo;
}

namespace vk::ModBaseDatos {

// The counts of the vaccine read last by TraerNumAplicaciones.
extern int gCopiaCantAdicionales;  // intCantAdi ("A")
extern int gCopiaCantDosis;        // intCantidosis ("D")
extern int gCopiaCantRefuerzos;    // intCantiref ("R")

// Reads the vaccine's three counts into the globals above; a vaccine without a row
// leaves them as they were. A failure is reported ("ModBaseDatos(TraerNumAplicaciones)");
// false then.
bool TraerNumAplicaciones(const QString& codVacuna);

enum class ResultadoCopia {
    Copiada,          // the run ended with its success messages
    DestinoCompleto,  // the person already has every application of the destination
    SinOrigen,        // nobody (or not the person) has applications of the origin vaccine
    Fallo             // nothing was copied: "No fué posible realizar la Copia de aplicaciones"
};

// The run. Individual when both tipoId and numDoc are given, mass otherwise; an empty
// age-group code restricts nothing. Hands its messages back for the window to show
// once the run is over (a failure is reported after the rollback, before them), tells
// `avance` the persons it copies for ("Copia de Aplicaciones... Usuarios: <n>") and,
// once they are copied, "Copia de Aplicaciones" (the window shows them in its
// caption), and logs "COPIO APLICACIONES DE <origin> EN <destination>" on success.
// `copiadas` receives the number of applications written.
ResultadoCopia CopiaAplicacionesPar(const QString& codDestino, const QString& codOrigen, const QString& tipoId,
                                    const QString& numDoc, const QString& codGrupoEdad, AvisosModulo& avisos,
                                    const Avance& avance = {}, int* copiadas = nullptr);

}  // namespace vk::ModBaseDatos
