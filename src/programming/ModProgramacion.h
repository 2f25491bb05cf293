#pragma once
// Population, programming and coverage series as stored data: what the
// population and programming window, the coverage series window and the
// reports window read and write. Every write is all or nothing: a failure
// leaves the tables as they were and is left in Err() for the caller's report.
#include "Conexion.h"
#include "Consultas.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace vk {

// Official sets always carry this regime and insurer.
inline const QString kRegimenOficial = QStringLiteral("5");
inline const QString kAdminOficial = QStringLiteral("EPS000");

struct LugarProg {
    QString pais, region, depto, subReg, mpio;
    bool operator==(const LugarProg&) const = default;
};

// The set a population or programming belongs to: kind ("O"/"A"), place and
// year; an affiliated set also its regime and insurer.
struct ConjuntoProg {
    QString tipo;
    LugarProg lugar;
    QString ano;
    QString regimen;
    QString admin;
    bool operator==(const ConjuntoProg&) const = default;
    // Regime and insurer as stored: the official ones for kind "O".
    QString regimenGuardado() const { return tipo == QLatin1String("O") ? kRegimenOficial : regimen; }
    QString adminGuardado() const { return tipo == QLatin1String("O") ? kAdminOficial : admin; }
};

// ------------------------------------------------------------------ population

inline constexpr int kEdadMaxima = 100;

// Men and women of the seat and of the rest of one single age.
struct CifrasEdad {
    qint64 hCab = 0, mCab = 0, hRes = 0, mRes = 0;
    qint64 total() const { return hCab + mCab + hRes + mRes; }
};

struct PoblacionLeida {
    bool hayFilas = false;
    qint64 gestantes = 0;
    std::array<CifrasEdad, kEdadMaxima + 1> edades{};
};

// The stored set; each row lands on its own age, ages outside 0 to 100 are
// passed over. Nothing after a failure (Err() set).
std::optional<PoblacionLeida> LeerPoblacion(const ConjuntoProg& c);

// Writes the 101 ages of the set (pregnant women on every row) and copies the
// under-one-year total into the programming of the same set, in one
// transaction. False after any failure, with nothing written; a failure of the
// copy has been reported by the copy itself (*copiaFallida true).
bool GrabarPoblacion(const ConjuntoProg& c, const std::array<CifrasEdad, kEdadMaxima + 1>& edades, qint64 gestantes,
                     bool* copiaFallida = nullptr);

// Stored programming rows of the set (any vaccine); -1 after a failure.
qint64 ContarProgramacion(const ConjuntoProg& c);
// Deletes the programming and then the population of the set, together.
bool EliminarPoblacion(const ConjuntoProg& c);
// Whether a population of the set is stored (*ok false after a failure).
bool ExistePoblacion(const ConjuntoProg& c, bool* ok);

// ------------------------------------------------------------------ programming

struct GrupoProg {
    QString codigo, nombre;
};
// The age groups of the vaccine's summary (logResumen), ordered by name.
std::optional<QList<GrupoProg>> GruposProgramacion(const QString& codVacuna);

// One application row of a programming grid.
struct AplicacionProg {
    QString tipo;  // "A", "D", "R"
    int numero = 0;
    QString titulo;  // "1a. Adicional", "2a. Dosis", "1o. Refuerzo"
};
// The applications programmed for the vaccine, from the first to the last of
// its range. Empty when the vaccine has no range, or one that runs backwards.
QList<AplicacionProg> AplicacionesProgramadas(const DatosVacuna& v);

struct CeldaProg {
    QString grupo;
    QString tipo;
    int numero = 0;
    qint64 personas = 0;
};
// Stored cells of the vaccine in the set (an affiliated set by regime and insurer).
std::optional<QList<CeldaProg>> LeerProgramacion(const ConjuntoProg& c, const QString& codVacuna);
bool GrabarProgramacion(const ConjuntoProg& c, const QString& codVacuna, const QList<CeldaProg>& celdas);
bool EliminarProgramacion(const ConjuntoProg& c, const QString& codVacuna);

// ------------------------------------------------------------------ coverage series

struct ClaveCobertura {
    LugarProg lugar;
    QString ano, vacuna, tipo;
    int numero = 0;
    QString grupo;
};
struct FilaCobertura {
    qint64 poblacion = 0;
    qint64 vacunados = 0;
    bool automatico = false;
};
// The row of the ten-column key, or nothing; *ok false after a failure.
std::optional<FilaCobertura> LeerCobertura(const ClaveCobertura& k, bool* ok);
// 1 insert, 2 update (population and vaccinated only), 3 delete.
bool EscribirCobertura(const ClaveCobertura& k, qint64 poblacion, qint64 vacunados, int opcion);

// Whether the municipality has any series row of the year; whether it has
// official programming of the year. *ok false after a failure.
bool ExisteSerie(const QString& pais, const QString& depto, const QString& mpio, const QString& ano, bool* ok);
bool ExisteProgramacionOficial(const QString& pais, const QString& depto, const QString& mpio, const QString& ano,
                               bool* ok);

enum class ResultadoSerie { Exitosa, SinPoblacion, SinVacunados, Fallida };
// Builds the series of the municipality and year from its official programming
// and the typed dose summaries, after deleting the old one when `borrarAntes`;
// all in one transaction (a failure leaves the old series).
ResultadoSerie GenerarSerie(const QString& pais, const QString& depto, const QString& mpio, const QString& ano,
                            bool borrarAntes);

// ------------------------------------------------------------------ municipalities without data

struct FiltrosMpiosSin {
    int id = 75;              // 75 to 78
    QString pais;             // codes
    QString region, depto;    // used when conDepto
    bool conDepto = false;
    QString regimen, admin;   // used when the texts are given
    QString vacuna;           // programming only, used when textoVacuna is given
    QString textoPais, ano, textoRegimen, textoEps, textoVacuna;
};
// Fill tmp_Mpios_SinPoblacion (ids 75/76) or tmp_Mpios_SinProgramacion (77/78),
// a temporary table of the shared connection (the report reads it there), made
// on the first build of the connection and emptied on each one after. False
// after a failure (Err() set).
bool ConstruirMpiosSinPoblacion(const FiltrosMpiosSin& f);
bool ConstruirMpiosSinProgramacion(const FiltrosMpiosSin& f);
// Drops a work table of this run if it is there.
bool EliminarTablaTrabajo(const QString& tabla);
// Drops one of the four lists above if this connection has it; a table of the
// same name that is not the connection's own is left alone.
bool EliminarMpiosSinDatos(const QString& tabla);
// Empties one of the two lists above (this connection's, built before).
bool VaciarMpiosSinDatos(const QString& tabla);

}  // namespace vk
