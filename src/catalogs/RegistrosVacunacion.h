#pragma once
// The records on which the vaccination rules stand (vaccines, application types,
// schedule entries, age groups, the age groups of a vaccine and the adequate and
// completed schedule definitions of an age group) and the rules that hold between
// their rows. The catalogue windows keep the rules; everything here works on plain
// values, apart from the few readers at the end (the list of a vaccine's
// application types is filled in ListasVacunas.h).
#include "Conexion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vk {

// ------------------------------------------------------------------ application types

inline const QString kTipoAdicional = QStringLiteral("A");  // newborn or additional application
inline const QString kTipoDosis = QStringLiteral("D");
inline const QString kTipoRefuerzo = QStringLiteral("R");

// Position in the order every schedule and history is walked: "A", "D", "R";
// any other text after them.
int ordenTipoApli(const QString& tipo);
// The names of tblTipoApli and of the lists filled from a vaccine's counts:
// "R. NACIDO", "DOSIS", "REFUERZO"; "" for another code.
QString nombreTipoApli(const QString& tipo);
// The names of the lists filled from a vaccine's schedule: "R.NACIDO", "DOSIS",
// "REFUERZO"; "" for another code.
QString nombreTipoApliEsquema(const QString& tipo);
// The code of a type name in either spelling; "" for another name.
QString tipoApliDeNombre(const QString& nombre);

// ------------------------------------------------------------------ age units

// Unit letters of schedules and age groups: "D" days, "M" months, "A" years.
inline const QString kUnidadDias = QStringLiteral("D");
inline const QString kUnidadMeses = QStringLiteral("M");
inline const QString kUnidadAnos = QStringLiteral("A");

// "Día(s)", "Mes(es)", "Año(s)"; "" for another letter (the blank included).
QString nombreUnidad(const QString& letra);
// The letter of those names; "" for another text.
QString letraDeNombreUnidad(const QString& nombre);
// Days 0, months 1, years 2; -1 for another letter.
int rangoUnidad(const QString& letra);
// An age expressed in days, counting years of 365 days and months of 30, as the
// elapsed times of the rules are counted. Nothing for an unknown unit.
std::optional<qint64> edadEnDias(qint64 valor, const QString& letra);

// ------------------------------------------------------------------ the vaccine

// How many applications of each type a vaccine has: type "A" exists when
// `adicionales` is above zero, "D" with `dosis`, "R" with `refuerzos`, each
// numbered from 1 up to its count.
struct CuentasAplicaciones {
    int adicionales = 0;  // intCantAdi
    int dosis = 0;        // intCantidosis
    int refuerzos = 0;    // intCantiref

    // The count of a type (0 for an unknown type).
    int de(const QString& tipo) const;
    bool tiene(const QString& tipo) const { return de(tipo) > 0; }
    // The types the vaccine has, in schedule order.
    QStringList tipos() const;
};

// One row of tblVacunas. The window never writes the age limits.
struct RegistroVacuna {
    QString strCodVacuna;
    QString strNomVacuna;
    CuentasAplicaciones cuentas;
    bool logAplienbar = false;  // may be applied to pregnant women
    QString strObserva;
    bool logKEV = false;        // part of the programme's schedule (official sector)
    double intFactorPerdida = 0;
    QString strTipoApli_desde;  // range that programming evaluates
    int intNumApli_desde = 0;
    QString strTipoApli_hasta;
    int intNumApli_hasta = 0;
    QString strCodInsumo;       // syringe for programming, "" for none
    QString strNomInsumo;       // its name (read only)
    bool logPpal = false;       // main vaccine
};

// ------------------------------------------------------------------ the schedule

// One row of tblEsquemasVac; key vaccine + type + number.
struct EntradaEsquemaVac {
    QString strCodVacuna;
    QString strCodTipoApli;
    int intValorApli = 0;
    int intIntervalo = 0;             // 0 where no interval applies
    QString strMedida_Intervalo;      // " " where no interval applies
    int intEdad_I = 0;
    QString strMedida_Edad_I;
    int intEdad_F = 0;
    QString strMedida_Edad_F;
};

// Interval written with the entry that carries none.
inline const QString kSinMedidaIntervalo = QStringLiteral(" ");

// True when `a` comes before `b` in schedule order: by type ("A", "D", "R"), then
// by number.
bool antesEnEsquema(const QString& tipoA, int numeroA, const QString& tipoB, int numeroB);
// Puts entries in schedule order.
void ordenarEsquema(QList<EntradaEsquemaVac>& entradas);

// The first application of a vaccine's schedule, the one without an interval:
// number 1 of the first type the vaccine has in the order "A", "D", "R".
bool esPrimeraAplicacion(const CuentasAplicaciones& cuentas, const QString& tipo, int numero);

// The number the schedule window proposes for a type, from the highest number
// already in the schedule for it (0 when none). Numbers run 1, 2, 3 … without gaps.
struct PropuestaNumero {
    int numero = 0;
    bool completo = false;     // every application of the type is in the schedule: the last one is proposed
    bool nueva = false;        // a new entry (no entry of the type, or the next one)
    // For a new entry: whether the interval since the previous application applies.
    bool conIntervalo = false;
};
PropuestaNumero proponerNumeroAplicacion(const CuentasAplicaciones& cuentas, const QString& tipo, int ultimoNumero);

// The age window of an entry: start unit no larger than the end unit (days, then
// months, then years) and, within one unit, start not above end. A side without a
// unit passes.
enum class ReglaVentanaEdad { Valida, InicialMayor, UnidadesIlogicas };
ReglaVentanaEdad validarVentanaEdad(int edadIni, const QString& unidadIni, int edadFin, const QString& unidadFin);

// ------------------------------------------------------------------ age groups

// One row of tblGruposEdad_Todos. A start age of 0 always comes with an end age
// of 0 (in years, the group of every age under one year).
struct RegistroGrupoEdad {
    QString strCodGrupoEdad;
    QString strNomGrupoEdad;
    int intEdadIni = 0;
    QString strMediEdad_I;
    int intEdadFin = 0;
    QString strMediEdad_F;
    QString strGenero;       // "F", "M", "A"
    QString strEmbarazadas;  // "S", "N", "A", or "" for no condition (also when stored Null)
};

// Whether an age of a group lies in the range its unit allows: days 1 to 29,
// months 1 to 12, years any.
bool edadGrupoEnRango(int edad, const QString& unidad);

// Sex of a group from its two boxes: "A" both, "F", "M", "" neither.
QString generoGrupo(bool femenino, bool masculino);
// Pregnancy condition from its two boxes: "A" both, "S", "N", "" neither.
QString embarazoGrupo(bool gestantes, bool noGestantes);

// ------------------------------------------------------------------ age groups of a vaccine

// One row of tblGruposEdadXVac. The row exists only while a flag is true.
struct GrupoEdadXVac {
    QString strCodVacuna;
    QString strCodGrupoEdad;
    bool logResumen = false;    // a group of the vaccine's monthly dose summary
    bool logOtrosProp = false;  // a group of the reports from individual histories
    bool existe() const { return logResumen || logOtrosProp; }
};

// ------------------------------------------------------------------ schedule definitions

// Kind letters of an age group's definitions in tblEsquemasTer.
inline const QString kEsquemaHistoria = QStringLiteral("H");  // adequate schedule (logHistoria)
inline const QString kEsquemaResumen = QStringLiteral("R");   // completed schedule (logResumen)

// One row of tblEsquemasTer. One row serves both kinds when both flags are true;
// its application is always an entry of the vaccine's schedule.
struct EsquemaTer {
    QString strCodGrupoEdad;
    QString strCodvacuna;
    QString strCodTipoApli;
    int intValorApli = 0;
    bool logHistoria = false;
    bool logResumen = false;
    bool tiene(const QString& tipoEsquema) const
    {
        return tipoEsquema == kEsquemaHistoria ? logHistoria : tipoEsquema == kEsquemaResumen && logResumen;
    }
};

// Whether a schedule entry may join the definitions of an age group: its window
// must open no later than the group starts and close no earlier than the group
// ends, each age converted to days by its own unit (days, months of 30 days,
// years of 365).
bool entradaCabeEnGrupo(const EntradaEsquemaVac& entrada, int grupoEdadIni, const QString& grupoUnidadIni,
                        int grupoEdadFin, const QString& grupoUnidadFin);

// ------------------------------------------------------------------ readers

RegistroVacuna registroVacunaDeFila(const Fila& f);
EntradaEsquemaVac entradaEsquemaDeFila(const Fila& f);
RegistroGrupoEdad grupoEdadDeFila(const Fila& f);

// The vaccine of that code, or nothing; *ok false on a database failure (Err() set).
std::optional<RegistroVacuna> LeerRegistroVacuna(const QString& codVacuna, bool* ok = nullptr);
// The vaccine's schedule in schedule order; *ok false on a failure (Err() set).
QList<EntradaEsquemaVac> LeerEsquemaVacuna(const QString& codVacuna, bool* ok = nullptr);
// The definition row of a group, vaccine, type and number, or nothing.
std::optional<EsquemaTer> LeerEsquemaTer(const QString& codGrupoEdad, const QString& codVacuna,
                                         const QString& tipoApli, int numero, bool* ok = nullptr);

}  // namespace vk
