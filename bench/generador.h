#pragma once
// A synthetic vaccination registry for the benchmarks: persons spread over
// departments, municipalities and institutions, with their doses, the lots the
// doses came from, the monthly summaries of both, and the service records of the
// doses with their invoices, on either engine.
#include "Conexion.h"

#include <QString>

namespace vk::generador {

struct OpcionesRegistro {
    int personas = 100000;
    int departamentos = 8;
    int municipiosPorDepartamento = 12;
    int institucionesPorMunicipio = 3;
    int lotesPorBiologico = 2;  // per institution
    quint32 semilla = 20140306;
    // For the national annex: doses under the annex rules' vaccine codes, a
    // responsible adult for one person in three and the localities of half the
    // municipalities. The default registry has none of them.
    bool anexo = false;
    // Persons registered a second time, per thousand: the same names, birth date and
    // residence under the document "D" + the person's number, with no doses (what the
    // duplicates window looks for). Spread evenly and drawn from no random sequence,
    // so the rest of the registry is the same with or without them. None by default.
    int duplicadosPorMil = 0;
    // For the purge of passive persons: one person in ten (the tenth, twentieth, …)
    // is passive, with the doses drawn for it as for any other. Everything else is
    // the same registry.
    bool pasivos = false;
};

// The options as text, with the generator's build: the key under which a
// generated registry may be kept and used again. Every option goes into it.
QString claveOpciones(const OpcionesRegistro& opciones);

struct RegistroGenerado {
    qint64 personas = 0;  // duplicates included
    qint64 duplicados = 0;
    qint64 dosis = 0;
    qint64 municipios = 0;
    qint64 instituciones = 0;
    qint64 lotes = 0;
    qint64 movimientos = 0;
    qint64 filasResumenDosis = 0;
    qint64 filasResumenMovimiento = 0;
    qint64 serviciosRips = 0;  // service records, one per dose
    qint64 facturasRips = 0;
};

// Fills a database that has the program's schema (and its seed data) and no
// registry yet. Everything is written in one transaction, in batches of rows.
// On failure Err() holds the reason and nothing is left written.
bool generarRegistro(const OpcionesRegistro& opciones, RegistroGenerado* generado = nullptr, Conexion& c = gConexion);

// The identification of person i (0-based) of a generated registry.
QString documentoPersona(int i);
QString tipoIdPersona(int i);
// The code of department d (0-based) of a generated registry.
QString codigoDepartamento(int d);

}  // namespace vk::generador
