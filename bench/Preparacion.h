#pragma once
// What the coverage, map, programming and risk benchmarks add to the generated
// registry before they measure: the catalogue set-up the report builders read
// (age groups, schedule, vaccine links, ranges, class colours, map points) and an
// official population and programming for the municipalities. One place, so the
// benchmarks that compare figures across reports measure on the same data.
#include "Conexion.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace vk::bench {

// The department the one-department measures take: the first by code.
struct Departamento {
    QString pais, region, depto;
};
std::optional<Departamento> primerDepartamento();

// A generated registry of `personas` persons on the engine of `m` (its `letra` and
// `registro`), and the first department's codes in `m`: the country always, the
// region and the department where `m` keeps them.
std::optional<Departamento> registroYDepartamento(char letra, const ParametrosConexion& registro, int personas);
template <class M>
bool registroConDepartamento(M& m, int personas)
{
    const auto lugar = registroYDepartamento(m.letra, m.registro, personas);
    if (!lugar)
        return false;
    m.pais = lugar->pais;
    if constexpr (requires { m.region; m.depto; }) {
        m.region = lugar->region;
        m.depto = lugar->depto;
    }
    return true;
}

struct OpcionesCatalogos {
    // A point per municipality (x, y and size as the map window reads them); none
    // when `puntoX` is empty.
    QString puntoX, puntoY, puntoTamano;
    // Statements of the benchmark's own, run after the shared ones and before the
    // statistics are gathered.
    QStringList pasosPropios;
};

// The catalogues the coverage and risk builders read beyond the registry: every
// age group in years (the under-ones' group in months, 0 to 11), every application
// the doses use in the schedule, every vaccine linked to every group (summary and
// other-proportion groups both), each multi-dose vaccine's number of doses, a
// range for the one-year-olds of every scheduled application with the limits 95,
// 80 and 50, the class colours with the same limits, and the map points; then the
// engine's statistics. False, with the failed step reported, on a failure.
bool prepararCatalogos(const OpcionesCatalogos& opciones = {});

// One programmed line of every municipality: vaccine, age group, application.
struct LineaProgramada {
    QString vacuna, grupoEdad, tipoApli;
    int numApli = 1;
};

struct OpcionesProgramacion {
    QString ano;
    // Every `omitirCada`-th municipality (in department and code order) is left
    // without population and programming; 0 leaves none out.
    int omitirCada = 0;
    // The lines of each municipality; empty: one per range of the registry
    // (vaccine, age group, type and number).
    std::vector<LineaProgramada> lineas;
    int personasPorLinea = 50;
};

struct ProgramacionGenerada {
    qint64 municipios = 0;  // all of the registry, those left out included
    qint64 filasPoblacion = 0;
    qint64 filasProgramacion = 0;
};

// The official population of every single age (10 + age, 11, 12 and 13 persons
// by sex and zone, no pregnant women) and the official programming of the lines
// for the municipalities of the year, under the official regime and insurer, then
// the statistics of both tables. False, with the failed step reported, on a failure.
bool generarProgramacion(const OpcionesProgramacion& opciones, ProgramacionGenerada* generada = nullptr);

// ---------------------------------------------------------------- rows compared

// Rows as texts, to tell whether the program and the bare statement agree:
// each value trimmed, a number written with six decimals (the engines write
// 90, 90.0 or 90.00 for the same figure; not rounded to the two a report prints,
// which would set a printed half apart from the share it rounds), the rows sorted.
using FilasTexto = std::vector<QStringList>;
void normalizar(FilasTexto& filas);
// The program's rows of `sql` on the shared connection.
std::optional<FilasTexto> filasPrograma(const QString& sql, const QVariantList& valores = {});
// The rows of the bare statement `n`.
class Nativa;
std::optional<FilasTexto> filasNativas(Nativa& nativa, int n, const std::vector<QByteArray>& valores);
// Empty when both hold the same rows (numbers within half the second decimal);
// otherwise a line saying what differs first.
QString diferencia(FilasTexto programa, FilasTexto nativa);

}  // namespace vk::bench
